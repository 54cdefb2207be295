#!/usr/bin/env bash
# cmake --install of the build into a scratch prefix, then the installed tree
# checked and run from elsewhere: every file in its place, the desktop files
# valid, the programs finding their library and data relative to themselves,
# and nothing installed naming the source data or either tree.
# usage: check_install.sh BUILD_DIR SOURCE_DIR APP_ID
set -euo pipefail
build=$1 source=$2 id=$3
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

prefix=$scratch/prefix
cmake --install "$build" --prefix "$prefix" >/dev/null
cd "$scratch"

for f in bin/verk2012 bin/verktool \
         share/applications/$id.desktop share/metainfo/$id.metainfo.xml \
         share/man/man1/verk2012.1.gz share/man/man1/verktool.1.gz \
         share/doc/verk2012/copyright share/doc/verk2012/changelog.gz \
         share/verk2012/territories.tsv share/verk2012/school-types.tsv share/verk2012/settlements.tsv; do
    [ -f "$prefix/$f" ] || fail "$f is not installed"
done
for size in 16 32 48 64 128 256; do
    [ -f "$prefix/share/icons/hicolor/${size}x${size}/apps/$id.png" ] || fail "no ${size}-pixel icon"
done
library=$(find "$prefix" -name 'libverk2012-tables.so' -path '*/verk2012/*')
[ -n "$library" ] || fail "no private table library"

desktop-file-validate "$prefix/share/applications/$id.desktop"
appstreamcli validate --no-net --no-color "$prefix/share/metainfo/$id.metainfo.xml" >/dev/null \
    || fail "appstreamcli refuses the metainfo file"
for page in verk2012 verktool; do
    warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -E UTF-8 -l "$prefix/share/man/man1/$page.1.gz" 2>&1 >/dev/null)
    [ -z "$warnings" ] || fail "man $page: $warnings"
done

# The tables are in the library alone: a program that held them too would
# carry more read-only data than the library. (The file sizes tell nothing
# in a debug build, whose debug data alone outweighs the tables.)
rodata() { size -A "$1" | awk '$1 == ".rodata" { print $2 }'; }
for program in verk2012 verktool; do
    [ "$(rodata "$prefix/bin/$program")" -lt "$(rodata "$library")" ] || fail "$program holds the tables itself"
done

"$prefix/bin/verktool" tables > tables.txt
[ "$(awk -F'\t' '$2 ~ /^MD/' tables.txt | wc -l)" -eq 28 ] || fail "verktool tables: $(cat tables.txt)"
"$prefix/bin/verktool" synth results
"$prefix/bin/verktool" pack results streams
[ "$(find streams -type f | wc -l)" -eq 29 ] || fail "verktool pack did not write the 28 streams and SET"

# Without its data folder, verktool says which file it misses.
mv "$prefix/share/verk2012" "$prefix/share/verk2012.away"
if "$prefix/bin/verktool" pack results again 2> err.txt; then fail "pack ran without its data"; fi
grep -q "share/verk2012/territories.tsv" err.txt || fail "pack without data: $(cat err.txt)"
[ ! -e again ] || fail "pack without data wrote output"
mv "$prefix/share/verk2012.away" "$prefix/share/verk2012"

# No program reads the source tree's data; no installed text names either
# tree (a debug build's binaries name their sources in their debug data).
hits=$(grep -rlF -e "$source/data" "$prefix" || true)
[ -z "$hits" ] || fail "installed files name the source data folder: $hits"
hits=$(grep -rlIF -e "$source" -e "$(realpath "$build")" "$prefix" || true)
[ -z "$hits" ] || fail "installed texts name the source or build tree: $hits"
echo "installed tree: complete and working"
