# What the scripts share. It is sourced, not run.
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

# install_packages NAME...: installs those Debian packages that are missing.
install_packages() {
    local package missing=() as_root=()
    for package; do
        [[ $(dpkg-query -W -f '${db:Status-Status}' "$package" 2>/dev/null) == installed ]] || missing+=("$package")
    done
    ((${#missing[@]})) || return 0
    ((EUID == 0)) || as_root=(sudo)
    echo "Installing ${missing[*]}" >&2
    "${as_root[@]}" apt-get update -qq >&2
    "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}" >&2
}

# A compiler takes up to 1.5 GB, so a machine with little memory runs fewer of them than it has cores. A build takes
# CMAKE_BUILD_PARALLEL_LEVEL, and a test run CTEST_PARALLEL_LEVEL, in its place where it is set.
job_count() {
    awk -v cores="$(nproc)" '/^MemTotal/ { n = int($2 / 1500000); print (n < 1 ? 1 : n < cores ? n : cores) }' /proc/meminfo
}

# build PRESET [TARGET...]: installs what is needed, and builds under build/PRESET.
build() {
    local preset=$1
    shift
    install_packages $(grep -v '^#' "$root/scripts/packages.txt")
    [[ -f $root/build/$preset/build.ninja ]] || cmake -S "$root" --preset "$preset" >&2
    local jobs=${CMAKE_BUILD_PARALLEL_LEVEL:-$(job_count)}
    cmake --build "$root/build/$preset" --parallel "$jobs" --target "${@:-all}" >&2
}

# run_tests PRESET [CTEST OPTION...]
run_tests() {
    local preset=$1
    shift
    ctest --test-dir "$root/build/$preset" --parallel "${CTEST_PARALLEL_LEVEL:-$(job_count)}" --output-on-failure \
        --no-tests=error "$@"
}
