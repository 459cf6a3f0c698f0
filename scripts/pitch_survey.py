"""Renders the notes of scripts/pitch-survey, estimates their pitch and prints the errors. Run through that script."""

import collections
import math
import os
import statistics
import subprocess
import sys
from concurrent.futures import ThreadPoolExecutor

FONTS = {
    "fluid": "/usr/share/sounds/sf2/FluidR3_GM.sf2",
    "timgm": "/usr/share/sounds/sf2/TimGM6mb.sf2",
}
RATES = (44100, 48000, 96000)
NOTE_STEP = 5
LOWEST_NOTE, HIGHEST_NOTE = 30, 90
HELD_S, RELEASE_S = 2.0, 0.5
OFF_SEMITONES = 0.5
WITHIN_DB = -30.0
SUB_OCTAVE_DB = -12.0
# Where a note may sound against its key, in semitones: the key itself, or one or two octaves below.
SHIFTS = (-24, -12, 0)

# Recordings of Debian's sonic-pi-samples whose names give their pitch class (0 is C), not their octave.
SAMPLES_DIR = "/usr/share/sonic-pi/samples"
NAMED_SAMPLES = {"bass_dnb_f": 5, "bass_drop_c": 0, "bass_hard_c": 0, "bass_hit_c": 0, "bass_thick_c": 0,
                 "bass_trance_c": 0, "bass_voxy_c": 0, "bass_voxy_hit_c": 0, "bass_woodsy_c": 0, "glitch_bass_g": 7}

# General MIDI program (from 0), name, family, and the notes it is played at.
INSTRUMENTS = [
    (0, "grand piano", "piano", 30, 90),
    (4, "electric piano", "piano", 36, 90),
    (6, "harpsichord", "piano", 36, 90),
    (8, "celesta", "tuned percussion", 60, 90),
    (11, "vibraphone", "tuned percussion", 53, 89),
    (12, "marimba", "tuned percussion", 45, 90),
    (14, "tubular bells", "tuned percussion", 60, 77),
    (16, "drawbar organ", "organ", 36, 90),
    (19, "church organ", "organ", 30, 90),
    (20, "reed organ", "organ", 36, 90),
    (21, "accordion", "organ", 41, 89),
    (22, "harmonica", "reed", 60, 84),
    (24, "nylon guitar", "guitar", 40, 84),
    (25, "steel guitar", "guitar", 40, 84),
    (27, "clean electric guitar", "guitar", 40, 84),
    (32, "acoustic bass", "bass", 30, 60),
    (33, "finger bass", "bass", 30, 60),
    (40, "violin", "bowed string", 55, 90),
    (41, "viola", "bowed string", 48, 84),
    (42, "cello", "bowed string", 36, 76),
    (43, "contrabass", "bowed string", 30, 60),
    (45, "pizzicato strings", "plucked string", 36, 84),
    (46, "harp", "plucked string", 30, 90),
    (48, "string ensemble", "bowed string", 36, 90),
    (52, "choir aahs", "voice", 48, 79),
    (53, "voice oohs", "voice", 48, 79),
    (56, "trumpet", "brass", 55, 82),
    (57, "trombone", "brass", 40, 72),
    (58, "tuba", "brass", 30, 58),
    (60, "french horn", "brass", 41, 77),
    (61, "brass section", "brass", 40, 80),
    (64, "soprano sax", "reed", 56, 87),
    (65, "alto sax", "reed", 49, 81),
    (66, "tenor sax", "reed", 44, 76),
    (67, "baritone sax", "reed", 36, 69),
    (68, "oboe", "reed", 58, 90),
    (69, "english horn", "reed", 52, 81),
    (70, "bassoon", "reed", 34, 72),
    (71, "clarinet", "reed", 50, 90),
    (72, "piccolo", "flute", 74, 90),
    (73, "flute", "flute", 60, 90),
    (74, "recorder", "flute", 60, 90),
    (75, "pan flute", "flute", 60, 90),
    (79, "ocarina", "flute", 60, 90),
    (80, "square lead", "synth", 36, 90),
    (81, "saw lead", "synth", 36, 90),
    (104, "sitar", "plucked string", 48, 77),
    (105, "banjo", "plucked string", 48, 84),
    (108, "kalimba", "tuned percussion", 48, 84),
    (109, "bagpipe", "reed", 55, 80),
    (110, "fiddle", "bowed string", 55, 90),
    (111, "shanai", "reed", 60, 90),
    (114, "steel drums", "tuned percussion", 52, 84),
]


def variable_length(value):
    out = [value & 0x7F]
    value >>= 7
    while value:
        out.insert(0, 0x80 | (value & 0x7F))
        value >>= 7
    return bytes(out)


def midi_file(program, note):
    """One track at 120 beats a minute and 480 ticks a beat: the program, then the note held and let go."""
    ticks_per_s = 960
    events = bytes([0x00, 0xC0, program, 0x00, 0x90, note, 100])
    events += variable_length(int(HELD_S * ticks_per_s)) + bytes([0x80, note, 0])
    events += variable_length(int(RELEASE_S * ticks_per_s)) + bytes([0xFF, 0x2F, 0x00])
    header = b"MThd" + (6).to_bytes(4, "big") + (0).to_bytes(2, "big") + (1).to_bytes(2, "big") + (480).to_bytes(2, "big")
    return header + b"MTrk" + len(events).to_bytes(4, "big") + events


def note_hz(note):
    return 440.0 * 2 ** ((note - 69) / 12)


def semitones(hz, reference_hz):
    return 12 * math.log2(hz / reference_hz) if hz > 0 else float("nan")


def corpus():
    index = 0
    for font in FONTS:
        for program, name, family, low, high in INSTRUMENTS:
            first = max(low, LOWEST_NOTE)
            for note in range(first, min(high, HIGHEST_NOTE) + 1, NOTE_STEP):
                rate = RATES[index % len(RATES)]
                channels = 1 if index % 2 else 2
                index += 1
                yield dict(font=font, program=program, name=name, family=family, note=note, rate=rate,
                           channels=channels)


def render(work, item):
    stem = f"{item['font']}_{item['program']:03d}_{item['note']}_{item['rate']}_{item['channels']}"
    midi = os.path.join(work, stem + ".mid")
    stereo = os.path.join(work, stem + "_s.wav")
    wav = os.path.join(work, stem + ".wav")
    with open(midi, "wb") as out:
        out.write(midi_file(item["program"], item["note"]))
    subprocess.run(["fluidsynth", "-ni", "-q", "-R", "0", "-C", "0", "-g", "0.5", "-r", str(item["rate"]), "-F",
                    stereo, FONTS[item["font"]], midi], check=True, stdout=subprocess.DEVNULL,
                   stderr=subprocess.DEVNULL)
    # Presets whose samples are stereo give two channels that differ; the others give the same channel twice, and the
    # right one is only made a little quieter (0.9 times). Neither is delayed.
    if item["channels"] == 1:
        subprocess.run(["sox", stereo, "-c", "1", wav], check=True)
    else:
        subprocess.run(["sox", stereo, wav, "remix", "1", "2v0.9"], check=True)
    os.remove(stereo)
    os.remove(midi)
    item["path"] = wav
    return item


def aubio_hz(item):
    """The median of the outside estimator's voiced frames, with frames as long in time at every rate."""
    frame = 2048 * item["rate"] // 44100
    frame = 1 << (frame.bit_length() - 1)
    result = subprocess.run(["aubiopitch", "-B", str(frame), "-H", str(frame // 4), "-i", item["path"]], check=True,
                            capture_output=True, text=True)
    values = [float(line.split()[1]) for line in result.stdout.splitlines() if len(line.split()) == 2]
    values = [value for value in values if value > 0]
    return statistics.median(values) if values else 0.0


def is_octave_or_twelfth(error):
    return any(abs(abs(error) - interval) <= OFF_SEMITONES for interval in (12, 19, 24))


def main():
    work, tool = sys.argv[1], sys.argv[2]
    show_all = "--all" in sys.argv[3:]
    with ThreadPoolExecutor(max_workers=3) as pool:
        items = list(pool.map(lambda item: render(work, item), corpus()))
        aubio = list(pool.map(aubio_hz, items))
    lines = "".join(f"{item['path']}\t" + "\t".join(str(note_hz(item["note"] + shift)) for shift in SHIFTS) + "\n"
                    for item in items)
    output = subprocess.run([tool], input=lines, check=True, capture_output=True, text=True).stdout.splitlines()
    for item, line, outside_hz in zip(items, output, aubio):
        _, raw_hz, snapped_hz, *levels = line.split("\t")
        # Some presets sound an octave or two below their key (an organ's lower stops): where a partial within 12 dB
        # of the strongest lies there, or one within 30 dB where the outside estimator finds the pitch, that lowest
        # partial is the fundamental.
        item["sounding"] = item["note"]
        for shift, level in zip(SHIFTS, levels):
            confirmed = abs(semitones(outside_hz, note_hz(item["note"] + shift))) <= OFF_SEMITONES
            if shift < 0 and (float(level) >= SUB_OCTAVE_DB or (float(level) >= WITHIN_DB and confirmed)):
                item["sounding"] = item["note"] + shift
                break
        reference_hz = note_hz(item["sounding"])
        item["error"] = semitones(float(snapped_hz), reference_hz)
        item["raw_error"] = semitones(float(raw_hz), reference_hz)
        item["fundamental_db"] = float(levels[SHIFTS.index(item["sounding"] - item["note"])])
        item["aubio_error"] = semitones(outside_hz, reference_hz)

    def off(value):
        return not abs(value) <= OFF_SEMITONES

    if show_all:
        print("font\tprogram\tname\tnote\tsounding\trate\tchannels\tfundamental dB\terror\tunsnapped error\t"
              "outside error")
        for item in items:
            print(f"{item['font']}\t{item['program']}\t{item['name']}\t{item['note']}\t{item['sounding']}\t{item['rate']}\t"
                  f"{item['channels']}\t{item['fundamental_db']:.1f}\t{item['error']:+.2f}\t{item['raw_error']:+.2f}\t"
                  f"{item['aubio_error']:+.2f}")
        print()

    families = collections.defaultdict(list)
    for item in items:
        families[item["family"]].append(item)
    print("| family | notes | more than half a semitone off | of them octaves or twelfths | outside estimator off |")
    print("|---|---|---|---|---|")
    for family, members in sorted(families.items()) + [("all", items)]:
        print(f"| {family} | {len(members)} | {sum(off(m['error']) for m in members)} | "
              f"{sum(off(m['error']) and is_octave_or_twelfth(m['error']) for m in members)} | "
              f"{sum(off(m['aubio_error']) for m in members)} |")
    print(f"Notes that sound an octave or two below their key: "
          f"{sum(item['sounding'] != item['note'] for item in items)}.")
    near = [item for item in items if item["fundamental_db"] >= WITHIN_DB]
    print()
    print(f"{len(items)} notes of {len(INSTRUMENTS)} instruments in {len(families)} families from {len(FONTS)} sound "
          f"fonts, at {', '.join(str(rate) for rate in RATES)} Hz, "
          f"{sum(item['channels'] == 1 for item in items)} mono and {sum(item['channels'] == 2 for item in items)} "
          f"stereo.")
    print(f"More than half a semitone off: {sum(off(item['error']) for item in items)} "
          f"(the outside estimator: {sum(off(item['aubio_error']) for item in items)}).")
    print(f"Octaves or twelfths where the fundamental is within {-WITHIN_DB:.0f} dB of the strongest partial: "
          f"{sum(off(item['error']) and is_octave_or_twelfth(item['error']) for item in near)} of {len(near)}.")
    survey_named_samples(tool)


def survey_named_samples(tool):
    lines = "".join(f"{SAMPLES_DIR}/{name}.flac\n" for name in NAMED_SAMPLES)
    output = subprocess.run([tool], input=lines, check=True, capture_output=True, text=True).stdout.splitlines()
    right = 0
    for (name, pitch_class), line in zip(NAMED_SAMPLES.items(), output):
        note = 69 + semitones(float(line.split("\t")[2]), 440.0)
        right += abs((note - pitch_class + 6) % 12 - 6) <= OFF_SEMITONES
    print(f"Recordings of {SAMPLES_DIR} whose names give their pitch class: {right} of {len(NAMED_SAMPLES)} in that "
          f"class.")


if __name__ == "__main__":
    main()
