#!/bin/sh
# Installs the build into a staging prefix, makes the installed tree read-only and runs the
# report tool and the program as an ordinary user: both work, nothing is written into the
# prefix, no access error is printed, the report tool writes nothing at all and the program
# keeps its settings in the user's configuration directory.
# Usage: install_readonly.sh BUILD_DIR [CMAKE]
set -eu
build=$1
cmake=${2:-cmake}

work=$(mktemp -d)
cleanup() { chmod -R u+w "$work" 2>/dev/null || true; rm -rf "$work"; }
[ -n "${KEEP_WORK:-}" ] || trap cleanup EXIT
chmod 755 "$work"
fail() { echo "FAIL: $*" >&2; exit 1; }

prefix=$work/prefix
"$cmake" --install "$build" --prefix "$prefix" >"$work/install.log" || fail "cmake --install"
lib=$prefix/lib/quillon
for f in QUILLON quillon-report QUILLONX.so QUILLON.INI EXAMPLE.KVT EXAMPLE.HX4 INTL.INI; do
    [ -e "$lib/$f" ] || fail "$f is not installed"
done
[ -x "$prefix/bin/quillon" ] || fail "the launcher is not installed"
[ -f "$prefix/share/applications/com.orvenco.Quillon.desktop" ] || fail "no .desktop file"

# An analysis whose implementation model overflows: the run reports an error, which used to
# open the trace log and rewrite the settings in the program directory.
mkdir "$work/data"
cp "$lib/EXAMPLE.HX4" "$work/data/OVER.HX4"
sed -i 's/^LicDollarsPerUser1=85/LicDollarsPerUser1=1e308/; s/^LicNumUsers1=400/LicNumUsers1=1e308/' \
    "$work/data/OVER.HX4"
grep -q '^LicNumUsers1=1e308' "$work/data/OVER.HX4" || fail "fixture not made"
chmod -R a+rX "$work/data"

chmod -R a-w "$prefix"
snapshot() { (cd "$1" && find . -printf '%p %s %m\n' | sort && find . -type f -exec sha1sum {} + | sort); }
before=$(snapshot "$prefix")

home=$work/home
mkdir -p "$home" "$work/runtime"
chown 65534:65534 "$home" "$work/runtime"
chmod 700 "$work/runtime"
run() {  # run NAME COMMAND...: as the ordinary user, stdout and stderr into files named NAME
    name=$1
    shift
    set +e
    setpriv --reuid=65534 --regid=65534 --clear-groups \
        env -i HOME="$home" PATH=/usr/bin:/bin XDG_RUNTIME_DIR="$work/runtime" \
        QT_QPA_PLATFORM=offscreen "$@" >"$work/$name.out" 2>"$work/$name.err"
    status=$?
    set -e
}
access_errors() {  # the messages of a refused write or open
    grep -i -E 'permission|denied|read-only|access error|cannot (open|create|write)|not writable' "$1" || true
}

run report "$lib/quillon-report" run "$lib/EXAMPLE.KVT"
[ "$status" -eq 0 ] || fail "quillon-report on the example: status $status: $(cat "$work/report.err")"
grep -q 'Payback' "$work/report.out" || fail "quillon-report wrote no report"
[ ! -s "$work/report.err" ] || fail "quillon-report printed: $(cat "$work/report.err")"

run failing "$lib/quillon-report" run "$work/data/OVER.HX4" --view 1
[ "$status" -eq 4 ] || fail "quillon-report on a failing model: status $status: $(cat "$work/failing.err")"
[ -z "$(access_errors "$work/failing.err")" ] ||
    fail "quillon-report printed access errors: $(access_errors "$work/failing.err")"
[ -z "$(find "$home" -mindepth 1)" ] || fail "quillon-report wrote: $(find "$home" -mindepth 1)"

run program timeout 60 env QUILLON_QUIT_AFTER_LAUNCHER=1 "$prefix/bin/quillon"
[ "$status" -eq 0 ] || [ "$status" -eq 124 ] || fail "QUILLON: status $status: $(cat "$work/program.err")"
[ -z "$(access_errors "$work/program.err")" ] ||
    fail "QUILLON printed access errors: $(access_errors "$work/program.err")"
cmp -s "$home/.config/quillon/QUILLON.INI" "$lib/QUILLON.INI" ||
    fail "QUILLON did not start its settings in the user's configuration directory"

after=$(snapshot "$prefix")
[ "$before" = "$after" ] || fail "the installed tree changed"
echo "read-only install: report and program ran, nothing written into $prefix"
