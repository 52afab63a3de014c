#!/bin/sh
# Builds the Debian package of a build tree in a scratch folder and checks it as a user would meet
# it: the files it holds, its dependencies, that the desktop entry, the file types, the AppStream
# description and the manual page agree with each other and are valid, and that the report tool
# of an unpacked copy runs the shipped example. The launcher script is run over a stand-in program
# to show which arguments it passes on.
# Usage: check_package.sh BUILD_DIR SOURCE_DIR [CPACK]
set -eu
build=$1
source=$2
cpack=${3:-cpack}

work=$(mktemp -d)
[ -n "${KEEP_WORK:-}" ] || trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

"$cpack" --config "$build/CPackConfig.cmake" -G DEB -B "$work/out" >"$work/cpack.log" 2>&1 ||
    fail "cpack: $(cat "$work/cpack.log")"
set -- "$work"/out/*.deb
[ $# -eq 1 ] && [ -f "$1" ] || fail "cpack made no single .deb: $*"
deb=$1

# The files, by the paths dpkg-deb lists ("./usr/..."); the symbolic link as "name -> target".
dpkg-deb -c "$deb" | awk '{ $1 = $2 = $3 = $4 = $5 = ""; sub(/^ +/, ""); print }' >"$work/contents"
has() { grep -qxF "$1" "$work/contents" || fail "the package lacks $1"; }
lib=./usr/lib/quillon
for f in QUILLON QUILLONX.so QUILLONPDF.so QUILLONXLSX.so quillon-report quillon-report-pdf; do has "$lib/$f"; done
(cd "$source/data" && find . -type f | sed 's|^\./||') | while read -r f; do has "$lib/$f"; done
has ./usr/bin/quillon
has "./usr/bin/quillon-report -> ../lib/quillon/quillon-report"
has ./usr/share/applications/com.orvenco.Quillon.desktop
has ./usr/share/icons/hicolor/scalable/apps/com.orvenco.Quillon.svg
has ./usr/share/mime/packages/com.orvenco.Quillon.xml
has ./usr/share/metainfo/com.orvenco.Quillon.metainfo.xml
has ./usr/share/man/man1/quillon-report.1.gz
outside=$(grep -v -e '^\./usr/bin/' -e '^\./usr/lib/quillon/' -e '^\./usr/share/' \
    -e '^\./usr/$' -e '^\./usr/lib/$' "$work/contents" || true)
[ -z "$outside" ] || fail "files outside /usr/bin, /usr/lib/quillon and /usr/share: $outside"

# Dependencies: the libraries' packages found by dpkg-shlibdeps (the workbook writer's among them),
# and the report's fonts.
depends=$(dpkg-deb -f "$deb" Depends)
for p in libqt6core6 libqt6widgets6 libqt6charts6 libxlsxwriter4 fonts-liberation2; do
    printf '%s\n' "$depends" | grep -q "\\b$p\\b" || fail "Depends lacks $p: $depends"
done

root=$work/root
dpkg-deb -x "$deb" "$root"
share=$root/usr/share

# The names agree: the entry's icon and file types, the description's launchable.
desktop=$share/applications/com.orvenco.Quillon.desktop
desktop-file-validate "$desktop" || fail "desktop-file-validate"
icon=$(sed -n 's/^Icon=//p' "$desktop")
[ -f "$share/icons/hicolor/scalable/apps/$icon.svg" ] || fail "no icon file for Icon=$icon"
types=$(sed -n 's/^MimeType=//p' "$desktop" | tr ';' ' ')
[ -n "$types" ] || fail "the desktop entry names no file types"
mime=$share/mime
update-mime-database "$mime" >"$work/mime.log" 2>&1 || fail "update-mime-database: $(cat "$work/mime.log")"
for t in $types; do
    grep -q "^[0-9]*:$t:" "$mime/globs2" || fail "the desktop entry's $t has no definition"
done
for g in application/x-quillon-analysis:\*.kvt application/x-quillon-analysis:\*.KVT \
    application/x-quillon-comparison:\*.hxf application/x-quillon-comparison:\*.HXF; do
    grep -qF ":$g" "$mime/globs2" || fail "no file-name pattern $g"
done
metainfo=$share/metainfo/com.orvenco.Quillon.metainfo.xml
appstreamcli validate --no-net "$metainfo" >"$work/appstream.log" 2>&1 ||
    fail "appstreamcli validate: $(cat "$work/appstream.log")"
grep -q '<launchable type="desktop-id">com.orvenco.Quillon.desktop</launchable>' "$metainfo" ||
    fail "the AppStream description does not launch the shipped desktop entry"
for t in $types; do
    grep -q "<mediatype>$t</mediatype>" "$metainfo" || fail "the AppStream description lacks $t"
done

# The unpacked report tool, started through its link, finds its program directory there.
tool=$root/usr/bin/quillon-report
status=0
"$tool" run "$root/usr/lib/quillon/EXAMPLE.KVT" --format json >"$work/example.json" \
    2>"$work/example.err" || status=$?
[ "$status" -eq 0 ] || fail "quillon-report run EXAMPLE.KVT: status $status: $(cat "$work/example.err")"
python3 -c 'import json, sys
d = json.load(open(sys.argv[1]))
assert d["company"] and d["figures"]["npv"]["value"] is not None, "no company or NPV"' \
    "$work/example.json" || fail "the JSON output does not parse or lacks the figures"
# The printed report, made by the PDF part of the tool from the same directory.
status=0
"$tool" pdf "$root/usr/lib/quillon/EXAMPLE.KVT" --out "$work/example.pdf" \
    >"$work/pdf.out" 2>"$work/pdf.err" || status=$?
[ "$status" -eq 0 ] || fail "quillon-report pdf EXAMPLE.KVT: status $status: $(cat "$work/pdf.err")"
[ "$(head -c 5 "$work/example.pdf")" = "%PDF-" ] || fail "quillon-report pdf wrote no PDF"

# The manual page renders without warnings, has the exit-status table and names every option
# of --help.
page=$share/man/man1/quillon-report.1.gz
gzip -dc "$page" >"$work/page.1"
groff -man -ww -z "$work/page.1" 2>"$work/groff.log" || fail "groff failed"
[ ! -s "$work/groff.log" ] || fail "the manual page gives warnings: $(cat "$work/groff.log")"
sed -n '/^\.SH EXIT STATUS/,/^\.SH /p' "$work/page.1" | grep -x '\.B [0-9]' | sed 's/\.B //' |
    tr '\n' ' ' >"$work/statuses"
[ "$(cat "$work/statuses")" = "0 1 2 3 4 5 6 " ] ||
    fail "the exit-status table lists: $(cat "$work/statuses")"
"$tool" --help >"$work/help.txt" 2>&1 || fail "quillon-report --help failed"
sed 's/\\-/-/g' "$work/page.1" >"$work/page.txt"
for o in $(grep -o -- '--[a-z][a-z-]*' "$work/help.txt" | sort -u); do
    grep -q -- "$o\\b" "$work/page.txt" || fail "the manual page lacks $o of --help"
done

# The launcher passes option words and files on (a relative name made absolute) and leaves out
# anything else with a note; it starts the program of its own folder.
mkdir -p "$work/fake/bin" "$work/fake/lib/quillon"
cp "$root/usr/bin/quillon" "$work/fake/bin/"
printf '#!/bin/sh\nfor a; do echo "[$a]"; done\n' >"$work/fake/lib/quillon/QUILLON"
chmod +x "$work/fake/lib/quillon/QUILLON"
ln -s bin/quillon "$work/fake/quillon-link"
(cd "$work" && "$work/fake/quillon-link" /t "/home/user/Documents/ACME.KVT" /e/s -style.hxf \
    stray /D >"$work/launch.out" 2>"$work/launch.err") ||
    fail "the launcher failed: $(cat "$work/launch.err")"
[ "$(tr '\n' ' ' <"$work/launch.out")" = \
    "[/t] [/home/user/Documents/ACME.KVT] [/e/s] [$work/-style.hxf] [/D] " ] ||
    fail "the launcher passed: $(tr '\n' ' ' <"$work/launch.out")"
grep -q 'stray' "$work/launch.err" || fail "the launcher left out a word silently"

echo "package $(basename "$deb"): contents, names, metadata, manual page and the packaged report tool are sound"
