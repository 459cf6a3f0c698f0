"""Prints the benchmarks' results beside their targets, as a Markdown table. scripts/bench calls it."""

import json
import operator
import pathlib
import re
import sys

SECONDS = {"ns": 1e-9, "us": 1e-6, "ms": 1e-3, "s": 1.0}
AT_MOST = ("at most", operator.le)
AT_LEAST = ("at least", operator.ge)

runs = {}


def time(name, unit):
    return runs[name]["real_time"] * SECONDS[runs[name]["time_unit"]] / SECONDS[unit]


def timed(label, name, unit, limit=None):
    return label, unit, lambda: time(name, unit), AT_MOST, limit


def counted(label, name, counter, unit, limit=None):
    return label, unit, lambda: runs[name][counter], AT_MOST, limit


def core_share(label, name, limit=None):
    return counted(label, name, "percent_of_core", "% of a core", limit)


def thread_share(label, name):
    return label, "% of a core", lambda: 100 * runs[name]["cpu_time"] / runs[name]["real_time"], AT_MOST, None


def ratio(label, name, other, bound, limit):
    return label, "×", lambda: time(name, "s") / time(other, "s"), bound, limit


def ratio_of(label, name, counter, less, other, limit):
    return label, "×", lambda: (runs[name][counter] - less) / runs[name][other], AT_MOST, limit


# OVERTONE RAIN plays more grains the higher the note.
FACTORY_PATCHES = [("init", "INIT", 1.5), ("the_tarvo", "THE TARVO", 1.5), ("glass_bars", "GLASS BARS", 1.5),
                   ("slow_choir", "SLOW CHOIR", 1.5), ("hollow_growl", "HOLLOW GROWL", 1.5),
                   ("overtone_rain", "OVERTONE RAIN", 3)]

FIGURES = [
    counted("Worst block, 99.9th percentile", "worst_block", "p999_ms", "ms", 5.3),
    counted("Worst block, the longest", "worst_block", "max_ms", "ms"),
    core_share("64 voices on six stereo lanes", "held_voices/plain/64", 35),
    core_share("No note sounding", "held_voices/plain/0", 0.3),
    core_share("64 voices with 16 modulations", "held_voices/modulated/64"),
    ratio("… against none", "held_voices/modulated/64", "held_voices/plain/64", AT_MOST, 1.1),
    counted("Refreshing the offsets of 64 voices, 16 modulated", "refresh_offsets_of_64_voices/16", "cpu_per_100_s",
            "% of a core"),
    *[ratio(f"Grain reader, {isa.upper()}, {grains} grains: faster than the reference", f"reference_reader/{grains}",
            f"reader/{isa}/{grains}", AT_LEAST, limit)
      for isa in ("sse2", "avx2") for grains, limit in ((24, 2), (504, 3))],
    *[ratio(f"Grain reader, {isa.upper()}, 64 grains {way}, against forwards", f"read_grains_that_go/{isa}/{arg}",
            f"read_grains_that_go/{isa}/0", AT_MOST, limit)
      for isa in ("sse2", "avx2") for way, arg, limit in (("backwards", 1, 1.5), ("round a short loop", 2, None))],
    *[row for patch, name, spread in FACTORY_PATCHES for low in (24, 60, 96) for row in (
        core_share(f"64 voices of {name} at keys {low} to {low + 12}", f"factory_patch/{patch}/{low}", 50),
        *([] if low == 60 else [ratio("… against keys 60 to 72", f"factory_patch/{patch}/{low}",
                                      f"factory_patch/{patch}/60", AT_MOST, spread)]))],
    *[core_share(name.capitalize(), f"effect/{name}", 3)
      for name in ("reverb", "clouds", "shimmer", "delay", "phaser", "chorus")],
    core_share("All six effects in a chain", "all_in_a_chain", 8),
    core_share("Clouds at lush 1", "lush_clouds"),

    *[ratio(f"NMF iteration, {isa.upper()}: faster than the reference", "nmf_iteration_reference",
            f"nmf_iteration/{isa}", AT_LEAST, 2.5) for isa in ("sse2", "avx2")],
    timed("NMF iteration, AVX2", "nmf_iteration/avx2", "ms"),
    timed("The STFT of 30 s of stereo", "stft_of_30_s_stereo", "ms"),
    ratio("… against SciPy's of the same frames", "stft_of_30_s_stereo", "scipy_stft_of_30_s_stereo", AT_MOST, 1),
    timed("Decomposing 30 s of stereo", "decompose_30_s/until_settled", "s", 2.5),
    counted("… its iterations", "decompose_30_s/until_settled", "nmf_iterations", ""),
    timed("… with all 200 iterations", "decompose_30_s/all_iterations", "s"),

    timed("Loading six 30 s lanes", "load_six_lanes/neutral", "s", 3),
    counted("… peak resident memory", "load_six_lanes/neutral", "peak_resident_mb", "MB", 1000),
    counted("… heap afterwards", "load_six_lanes/neutral", "heap_mb", "MB", 600),
    timed("A second such load over the first", "load_six_lanes/second_load", "s"),
    counted("… peak resident memory", "load_six_lanes/second_load", "peak_resident_mb", "MB"),
    counted("… heap afterwards", "load_six_lanes/second_load", "heap_mb", "MB"),
    timed("Such a load with noise 1 and detail 0.5", "load_six_lanes/noisy", "s"),
    timed("Dropping a recording of 120 s at 48 kHz, until its lanes are playable", "drop_a_recording/120_s_at_48_kHz", "s"),
    counted("… peak resident memory", "drop_a_recording/120_s_at_48_kHz", "peak_resident_mb", "MB", 1000),
    timed("Dropping one of 30 s at 192 kHz", "drop_a_recording/30_s_at_192_kHz", "s"),
    counted("… peak resident memory", "drop_a_recording/30_s_at_192_kHz", "peak_resident_mb", "MB", 1000),
    timed("The host with a 30 s recording, until it has played it", "host_to_first_sound", "s"),
    counted("… its peak resident memory", "host_to_first_sound", "peak_resident_mb", "MB"),
    timed("… the decomposition of that recording alone", "host_decomposition_alone", "s"),
    ratio("… the host's wait against the decomposition's", "host_to_first_sound", "host_decomposition_alone", AT_MOST,
          1.5),
    timed("… until the layers are ready", "host_until_layers_ready", "s"),
    ratio("… that wait against the decomposition's", "host_until_layers_ready", "host_decomposition_alone", AT_MOST,
          1.5),
    *[row for lanes, homogenized, label, spare_mb in (
        (6, 0, "Six 30 s stereo lanes ready in a host", 0), (1, 0, "One", 40),
        (6, 1, "Six homogenized", 0), (1, 1, "One homogenized", 40)) for name in
      [f"lanes_in_a_host/lanes:{lanes}/homogenized:{homogenized}"] for row in (
        counted(f"{label}: resident memory added", name, "added_mb", "MB"),
        ratio_of((f"… less {spare_mb} MB, against its" if spare_mb else "… against their") + " float samples", name,
                 "added_mb", spare_mb, "samples_mb", 4),
        counted("… its peak above the instance", name, "peak_added_mb", "MB"),
        counted("… the time until ready", name, "ready_s", "s"),
        counted("… kept once the instance is closed", name, "kept_after_closing_mb", "MB", 20),
        *([counted("… kept, against the host before it scanned the plug-in", name, "kept_after_closing_unscanned_mb",
                   "MB")] if lanes == 6 and homogenized == 0 else []))],
    counted("Dropping 30 s: resident memory added", "drop_30_s", "added_mb", "MB"),
    ratio_of("… its peak against that", "drop_30_s", "peak_added_mb", 0, "added_mb", 2),
    counted("… the time until its lanes are playable", "drop_30_s", "ready_s", "s"),
    timed("Making an instance", "make_an_instance", "ms", 300),
    timed("… until the start patch is playable", "start_up_to_sound", "ms", 1500),
    timed("… beside an empty Downloads", "make_an_instance_beside/refused_archive:0", "ms"),
    timed("… beside a 1 GiB archive refused before, once inflated", "make_an_instance_beside/refused_archive:1", "ms"),
    counted("… the first instance beside it, which refuses it", "make_an_instance_beside/refused_archive:1",
            "first_refusal_s", "s"),
    ratio("… beside the refused archive, against an empty Downloads", "make_an_instance_beside/refused_archive:1",
          "make_an_instance_beside/refused_archive:0", AT_MOST, 2),
    timed("… beside a 1 GiB archive refused before for a name in it", "make_an_instance_beside/refused_archive:2",
          "ms"),
    counted("… the first instance beside it, which refuses it uninflated", "make_an_instance_beside/refused_archive:2",
            "first_refusal_s", "s"),
    timed("… beside a whole 1 GiB archive in a read-only Downloads", "make_an_instance_beside/refused_archive:3",
          "ms"),
    counted("… the first instance beside it, which refuses it uninflated", "make_an_instance_beside/refused_archive:3",
            "first_refusal_s", "s"),
    ratio("… beside it, against an empty Downloads", "make_an_instance_beside/refused_archive:3",
          "make_an_instance_beside/refused_archive:0", AT_MOST, 2),
    timed("… beside an unpacked pack of 260 files being written, which it leaves",
          "make_an_instance_beside/refused_archive:4", "ms"),
    ratio("… beside the pack being written, against an empty Downloads", "make_an_instance_beside/refused_archive:4",
          "make_an_instance_beside/refused_archive:0", AT_MOST, None),
    timed("Loading a state with all 212 values", "load_a_state", "ms", 50),
    *[timed(f"Loading a state with 300000 {what}", f"load_a_state_with_unknown_children/kind:{kind}/children:300000/"
            "iterations:1/real_time", "s", 1)
      for kind, what in ((0, "unknown effects"), (1, "parameter nodes in the effect rack"),
                         (2, "unknown parameters of one effect"), (3, "unknown sources"),
                         (4, "effects of as many unknown types"))],
    timed("Installing a pack of 5000 small files from an archive", "install_a_pack_of_many_files", "s"),
    timed("… unzip of the same archive onto the same disk", "unzip_a_pack_of_many_files", "s"),
    ratio("… the install against unzip", "install_a_pack_of_many_files", "unzip_a_pack_of_many_files", AT_MOST, 3),

    timed("Opening the editor", "open_the_editor/full_strips:0", "ms", 300),
    timed("… with 15 sources and 6 effects", "open_the_editor/full_strips:1", "ms", 1000),
    core_share("The idle instance, its editor open and drawn in software", "leave_the_editor_idle/open:1"),
    core_share("… with its editor closed", "leave_the_editor_idle/open:0"),
    ("… the editor's own share", "% of a core", lambda: runs["leave_the_editor_idle/open:1"]["percent_of_core"] -
     runs["leave_the_editor_idle/open:0"]["percent_of_core"], AT_MOST, 5),
    timed("Building a steps page", "build_a_steps_page", "ms"),
    thread_share("The message thread while that page shows a playing sequence", "show_a_playing_sequence"),
    timed("Parsing 1000 lines of layout", "parse_1000_lines", "ms", 30),
    timed("Building and laying out 400 nodes", "build_and_lay_out_400_nodes", "ms", 80),
    timed("Painting them", "paint_400_nodes", "ms", 20),
    timed("Listing 1000 patches", "list_1000_patches", "ms", 100),
    timed("A search keystroke among 2000 patches", "search_2000_patches", "ms", 200),
    timed("The menu of 2000 patches", "menu_of_2000_patches", "ms", 150),
    timed("A patch's thumbnail", "patch_thumbnail", "ms", 10),

    timed("Polling a hand-off slot", "hand_off_poll", "ns", 100),
    timed("A signal to 8 slots", "signal_emit_to_8_slots", "ns", 1000),
    timed("Sanitising 256 samples", "sanitize_256_samples", "ns", 1000),
    timed("The pitch of 30 s of stereo", "detect_pitch_of_30_s_stereo", "ms", 20),
    ratio("… against aubio's yinfft on the same 200 frames", "detect_pitch_of_30_s_stereo",
          "aubio_yinfft_of_200_frames", AT_MOST, 0.333),
    timed("The pitch of 30 s of stereo at 96 kHz", "detect_pitch_of_30_s_stereo_at_96_khz", "ms"),
    *[ratio(f"Checked read of 10 MB in {nodes} nodes, against JUCE's", f"read_10_mb/checked/{nodes}",
            f"read_10_mb/juce/{nodes}", AT_MOST, 2) for nodes in (12, 100000)],
]

for path in sys.argv[1:]:
    # A program whose benchmarks were all filtered out leaves an empty file.
    for run in json.loads(pathlib.Path(path).read_text() or "{}").get("benchmarks", []):
        if not run.get("error_occurred"):
            runs[re.sub(r"/(iterations:\d+|real_time|process_time|manual_time)", "", run["name"])] = run

print("| figure | measured | target | |\n|---|---:|---:|---|")
for label, unit, measure, (bound, holds), limit in FIGURES:
    target = "" if limit is None else f"{bound} {limit}"
    try:
        value = measure()
    except KeyError:
        print(f"| {label} | | {target} | not run |")
        continue
    verdict = "" if limit is None else "met" if holds(value, limit) else "**missed**"
    print(f"| {label} | {float(f'{value:.3g}'):g} {unit} | {target} | {verdict} |")
