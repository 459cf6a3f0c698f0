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
    "musescore": "/usr/share/sounds/sf3/MuseScore_General_Lite.sf3",
    "csound": "/usr/share/sounds/sf2/sf_GMbank.sf2",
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
    (9, "glockenspiel", "tuned percussion", 72, 90),
    (11, "vibraphone", "tuned percussion", 53, 89),
    (12, "marimba", "tuned percussion", 45, 90),
    (13, "xylophone", "tuned percussion", 60, 90),
    (14, "tubular bells", "tuned percussion", 60, 77),
    (15, "dulcimer", "plucked string", 48, 84),
    (16, "drawbar organ", "organ", 36, 90),
    (19, "church organ", "organ", 30, 90),
    (20, "reed organ", "organ", 36, 90),
    (21, "accordion", "organ", 41, 89),
    (22, "harmonica", "reed", 60, 84),
    (24, "nylon guitar", "guitar", 40, 84),
    (25, "steel guitar", "guitar", 40, 84),
    (26, "jazz guitar", "guitar", 40, 84),
    (27, "clean electric guitar", "guitar", 40, 84),
    (32, "acoustic bass", "bass", 30, 60),
    (33, "finger bass", "bass", 30, 60),
    (34, "picked bass", "bass", 30, 60),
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
    (59, "muted trumpet", "brass", 55, 82),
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
    (106, "shamisen", "plucked string", 50, 84),
    (107, "koto", "plucked string", 48, 84),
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


TICKS_PER_S = 960


def midi_file(events):
    """One track at 120 beats a minute and 480 ticks a beat, of (time in s, message) pairs."""
    track, now = b"", 0
    for time_s, message in sorted(events, key=lambda event: event[0]):
        tick = int(time_s * TICKS_PER_S)
        track += variable_length(tick - now) + bytes(message)
        now = tick
    track += bytes([0x00, 0xFF, 0x2F, 0x00])
    header = b"MThd" + (6).to_bytes(4, "big") + (0).to_bytes(2, "big") + (1).to_bytes(2, "big") + (480).to_bytes(2, "big")
    return header + b"MTrk" + len(track).to_bytes(4, "big") + track


def note_events(channel, program, notes, start_s, length_s, velocity=100):
    events = [] if program is None else [(0.0, [0xC0 | channel, program])]
    for note in notes:
        events += [(start_s, [0x90 | channel, note, velocity]), (start_s + length_s, [0x80 | channel, note, 0])]
    return events


def single_note(program, note):
    """The note held, then let go."""
    return note_events(0, program, [note], 0.0, HELD_S) + [(HELD_S + RELEASE_S, [0xB0, 0x7B, 0])]


def note_hz(note):
    return 440.0 * 2 ** ((note - 69) / 12)


def semitones(hz, reference_hz):
    return 12 * math.log2(hz / reference_hz) if hz > 0 and reference_hz > 0 else float("nan")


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
                           channels=channels, events=single_note(program, note))


# Sounds without one pitch, which a drop is to take at the default pitch, C4.
DEFAULT_HZ = 261.63
LOOPS_AND_DRUMS = ("loop_", "drum_", "bd_", "sn_")
PITCHED_LOOPS = ("loop_drone_g_97",)
NOISES = ("whitenoise", "pinknoise", "brownnoise")
SPEECH = [("en", "The quick brown fox jumps over the lazy dog."), ("en+f3", "Please drop a sound on the window."),
          ("de", "Ein Klang ohne eine Tonhöhe bleibt, wie er ist."), ("fr", "Une voix parle, elle ne chante pas."),
          ("es+m3", "Hoy hace buen tiempo en la ciudad."), ("en-us+f2", "Seven silver spoons sat in a row."),
          ("it", "La musica della sera è lenta."), ("nl+m2", "Wij lezen een lang verhaal voor.")]
# Programs that chords and mixes are played on, and the chords, as intervals above their root.
CHORD_PROGRAMS = (0, 19, 24, 48, 52, 61)
CHORDS = {"major": (0, 4, 7), "minor": (0, 3, 7), "seventh": (0, 4, 7, 10)}
CHORD_ROOTS = (48, 57, 62)
MIX_KEYS = (36, 38, 41, 43, 45, 47)


def mix_events(key):
    """Two bars of a band: drums, a bass, chords on a piano and a melody on a flute."""
    beat = 0.5
    events = []
    for step in range(16):
        time_s = step * beat / 2
        events += note_events(9, None, [36 if step % 4 == 0 else 42], time_s, 0.1)
        if step % 8 == 4:
            events += note_events(9, None, [38], time_s, 0.1)
    for bar, shift in enumerate((0, 5)):
        root = key + shift
        events += note_events(1, 33, [root], bar * 4 * beat, 2 * beat)
        events += note_events(1, None, [root + 7], (bar * 4 + 2) * beat, 2 * beat)
        events += note_events(2, 0, [root + 24, root + 28, root + 31], bar * 4 * beat, 4 * beat, 80)
        for step, interval in enumerate((12, 16, 19, 24)):
            events += note_events(3, 73, [root + 24 + interval], (bar * 4 + step) * beat, beat, 90)
    return events + [(8 * beat + RELEASE_S, [0xB0, 0x7B, 0])]


def unpitched():
    index = 0
    for name in sorted(os.listdir(SAMPLES_DIR)):
        stem = name.removesuffix(".flac")
        if name.endswith(".flac") and stem.startswith(LOOPS_AND_DRUMS) and stem not in PITCHED_LOOPS:
            yield dict(family="drum loop" if stem.startswith("loop_") else "drum", name=stem,
                       path=os.path.join(SAMPLES_DIR, name))
    for colour in NOISES:
        for rate in RATES:
            for channels in (1, 2):
                yield dict(family="noise", name=f"{colour} {rate} Hz {channels} ch", colour=colour, rate=rate,
                           channels=channels)
    for voice, text in SPEECH:
        yield dict(family="speech", name=voice, voice=voice, text=text)
    for font in FONTS:
        for program in CHORD_PROGRAMS:
            for chord, intervals in CHORDS.items():
                for root in CHORD_ROOTS:
                    rate = RATES[index % len(RATES)]
                    index += 1
                    events = note_events(0, program, [root + i for i in intervals], 0.0, HELD_S)
                    yield dict(family="chord", name=f"{font} {program} {chord} {root}", font=font, program=program,
                               note=root, rate=rate, channels=2,
                               events=events + [(HELD_S + RELEASE_S, [0xB0, 0x7B, 0])])
        for key in MIX_KEYS:
            rate = RATES[index % len(RATES)]
            index += 1
            yield dict(family="mix", name=f"{font} mix {key}", font=font, program=999, note=key, rate=rate,
                       channels=2, events=mix_events(key))


def render(work, index, item):
    if "path" in item:
        return item
    stem = f"{index:05d}"
    wav = os.path.join(work, stem + ".wav")
    if "colour" in item:
        subprocess.run(["sox", "-n", "-r", str(item["rate"]), "-c", str(item["channels"]), "-b", "24", wav, "synth",
                        "3", item["colour"], "vol", "0.5"], check=True)
    elif "voice" in item:
        subprocess.run(["espeak-ng", "-v", item["voice"], "-w", wav, item["text"]], check=True)
    else:
        midi = os.path.join(work, stem + ".mid")
        stereo = os.path.join(work, stem + "_s.wav")
        with open(midi, "wb") as out:
            out.write(midi_file(item["events"]))
        subprocess.run(["fluidsynth", "-ni", "-q", "-R", "0", "-C", "0", "-g", "0.5", "-r", str(item["rate"]), "-F",
                        stereo, FONTS[item["font"]], midi], check=True, stdout=subprocess.DEVNULL,
                       stderr=subprocess.DEVNULL)
        # Presets whose samples are stereo give two channels that differ; the others give the same channel twice, and
        # the right one is only made a little quieter (0.9 times). Neither is delayed.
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
    result = subprocess.run(["aubiopitch", "-p", "yinfft", "-B", str(frame), "-H", str(frame // 4), "-i",
                             item["path"]], check=True, capture_output=True, text=True)
    values = [float(line.split()[1]) for line in result.stdout.splitlines() if len(line.split()) == 2]
    values = [value for value in values if value > 0]
    return statistics.median(values) if values else 0.0


def is_octave_or_twelfth(error):
    return any(abs(abs(error) - interval) <= OFF_SEMITONES for interval in (12, 19, 24))


def measure(tool, items, shifts):
    """Adds each item's pitch as recorded, its pitch as a drop takes it, unsnapped and snapped, what the drop takes the
    sound for, and the levels of its partials at the key shifted by each of `shifts`."""
    lines = "".join(f"{item['path']}\t" + "\t".join(str(note_hz(item["note"] + shift)) for shift in shifts) + "\n"
                    for item in items)
    output = subprocess.run([tool], input=lines, check=True, capture_output=True, text=True).stdout.splitlines()
    for item, line in zip(items, output):
        _, recorded_hz, dropped_hz, snapped_hz, taken_for, *levels = line.split("\t")
        item.update(recorded_hz=float(recorded_hz), dropped_hz=float(dropped_hz), snapped_hz=float(snapped_hz),
                    taken_for=taken_for, levels=[float(level) for level in levels])


def off(value):
    return not abs(value) <= OFF_SEMITONES


def snapped(hz):
    return note_hz(round(69 + semitones(hz, 440.0) + 0.01))


def main():
    work, tool = sys.argv[1], sys.argv[2]
    show_all = "--all" in sys.argv[3:]
    with ThreadPoolExecutor(max_workers=3) as pool:
        items = list(pool.map(lambda pair: render(work, *pair), enumerate(corpus())))
        aubio = list(pool.map(aubio_hz, items))
        others = list(pool.map(lambda pair: render(work, len(items) + pair[0], pair[1]), enumerate(unpitched())))
    report(tool, items, aubio, others, show_all)


def report(tool, items, aubio, others, show_all):
    """Measures the rendered notes and the sounds without one pitch, and prints the figures."""
    measure(tool, items, SHIFTS)
    for item in others:
        item.setdefault("note", 60)
    measure(tool, others, ())
    for item, outside_hz in zip(items, aubio):
        # Some presets sound an octave or two below their key (an organ's lower stops): where a partial within 12 dB
        # of the strongest lies there, or one within 30 dB where the outside estimator finds the pitch, that lowest
        # partial is the fundamental.
        item["sounding"] = item["note"]
        for shift, level in zip(SHIFTS, item["levels"]):
            confirmed = abs(semitones(outside_hz, note_hz(item["note"] + shift))) <= OFF_SEMITONES
            if shift < 0 and (level >= SUB_OCTAVE_DB or (level >= WITHIN_DB and confirmed)):
                item["sounding"] = item["note"] + shift
                break
        reference_hz = note_hz(item["sounding"])
        item["error"] = semitones(item["snapped_hz"], reference_hz)
        item["raw_error"] = semitones(item["dropped_hz"], reference_hz)
        item["recorded_error"] = semitones(snapped(item["recorded_hz"]), reference_hz)
        item["fundamental_db"] = item["levels"][SHIFTS.index(item["sounding"] - item["note"])]
        item["aubio_error"] = semitones(outside_hz, reference_hz)
        item["against_aubio"] = semitones(item["snapped_hz"], outside_hz)
    for item in others:
        item["error"] = semitones(item["snapped_hz"], DEFAULT_HZ)
        item["recorded_error"] = semitones(snapped(item["recorded_hz"]), DEFAULT_HZ)

    if show_all:
        print("font\tprogram\tname\tnote\tsounding\trate\tchannels\tfundamental dB\terror\tunsnapped error\t"
              "as recorded error\toutside error\ttaken for")
        for item in items:
            print(f"{item['font']}\t{item['program']}\t{item['name']}\t{item['note']}\t{item['sounding']}\t"
                  f"{item['rate']}\t{item['channels']}\t{item['fundamental_db']:.1f}\t{item['error']:+.2f}\t"
                  f"{item['raw_error']:+.2f}\t{item['recorded_error']:+.2f}\t{item['aubio_error']:+.2f}\t"
                  f"{item['taken_for']}")
        print()
        print("family\tname\tsemitones from C4 at key 60\tas recorded\ttaken for")
        for item in others:
            print(f"{item['family']}\t{item['name']}\t{item['error']:+.2f}\t{item['recorded_error']:+.2f}\t"
                  f"{item['taken_for']}")
        print()

    def table(title, groups):
        print(f"| {title} | notes | more than half a semitone off | of them octaves or twelfths | outside estimator "
              f"off | off where the outside estimator is right | right where it is off | half a semitone or more from "
              f"it |")
        print("|---|---|---|---|---|---|---|---|")
        for name, members in sorted(groups.items()) + [("all", items)]:
            print(f"| {name} | {len(members)} | {sum(off(m['error']) for m in members)} | "
                  f"{sum(off(m['error']) and is_octave_or_twelfth(m['error']) for m in members)} | "
                  f"{sum(off(m['aubio_error']) for m in members)} | "
                  f"{sum(off(m['error']) and not off(m['aubio_error']) for m in members)} | "
                  f"{sum(not off(m['error']) and off(m['aubio_error']) for m in members)} | "
                  f"{sum(off(m['against_aubio']) for m in members)} |")
        print()

    families, fonts = collections.defaultdict(list), collections.defaultdict(list)
    for item in items:
        families[item["family"]].append(item)
        fonts[item["font"]].append(item)
    table("family", families)
    table("sound font", fonts)
    print(f"Notes that sound an octave or two below their key: "
          f"{sum(item['sounding'] != item['note'] for item in items)}.")
    near = [item for item in items if item["fundamental_db"] >= WITHIN_DB]
    print(f"{len(items)} notes of {len(INSTRUMENTS)} instruments in {len(families)} families from {len(FONTS)} sound "
          f"fonts, at {', '.join(str(rate) for rate in RATES)} Hz, "
          f"{sum(item['channels'] == 1 for item in items)} mono and {sum(item['channels'] == 2 for item in items)} "
          f"stereo, each taken as a drop takes it.")
    print(f"More than half a semitone off: {sum(off(item['error']) for item in items)} "
          f"(the outside estimator: {sum(off(item['aubio_error']) for item in items)}; as recorded, without the "
          f"drop's rate and padding: {sum(off(item['recorded_error']) for item in items)}).")
    print(f"Octaves or twelfths where the fundamental is within {-WITHIN_DB:.0f} dB of the strongest partial: "
          f"{sum(off(item['error']) and is_octave_or_twelfth(item['error']) for item in near)} of {len(near)}.")
    differ = [item for item in items if abs(item["error"] - item["recorded_error"]) > OFF_SEMITONES]
    print(f"Notes where a drop and the file as recorded give different semitones: {len(differ)}.")
    for item in differ:
        print(f"    {item['font']} {item['name']} {item['note']} at {item['rate']} Hz, {item['channels']} ch: "
              f"{item['error']:+.2f} by a drop, {item['recorded_error']:+.2f} as recorded")
    print()

    groups = collections.defaultdict(list)
    for item in others:
        groups[item["family"]].append(item)
    print("| sound without one pitch | sounds | more than a semitone from C4 at key 60 | as recorded |")
    print("|---|---|---|---|")
    for name, members in sorted(groups.items()) + [("all", others)]:
        print(f"| {name} | {len(members)} | {sum(abs(m['error']) > 1.0 for m in members)} | "
              f"{sum(abs(m['recorded_error']) > 1.0 for m in members)} |")
    print()
    survey_named_samples(tool)


def survey_named_samples(tool):
    lines = "".join(f"{SAMPLES_DIR}/{name}.flac\n" for name in NAMED_SAMPLES)
    output = subprocess.run([tool], input=lines, check=True, capture_output=True, text=True).stdout.splitlines()
    right = 0
    for (name, pitch_class), line in zip(NAMED_SAMPLES.items(), output):
        note = 69 + semitones(float(line.split("\t")[3]), 440.0)
        right += abs((note - pitch_class + 6) % 12 - 6) <= OFF_SEMITONES
    print(f"Recordings of {SAMPLES_DIR} whose names give their pitch class: {right} of {len(NAMED_SAMPLES)} in that "
          f"class.")


if __name__ == "__main__":
    main()
