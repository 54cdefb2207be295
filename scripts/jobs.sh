# Sourced by the build scripts: reads "--jobs N" (or -jN) from the arguments,
# else VERK_JOBS, else the number of processors, into $jobs.
jobs=${VERK_JOBS:-$(nproc)}
while [ $# -gt 0 ]; do
    case "$1" in
        --jobs) jobs=${2:?--jobs needs a number}; shift 2 ;;
        --jobs=*) jobs=${1#--jobs=}; shift ;;
        -j?*) jobs=${1#-j}; shift ;;
        *) echo "$(basename "$0"): unknown argument $1 (takes --jobs N)" >&2; exit 2 ;;
    esac
done
case "$jobs" in
    ''|*[!0-9]*|0) echo "$(basename "$0"): --jobs takes a whole number from 1 up, not '$jobs'" >&2; exit 2 ;;
esac
