#!/usr/bin/env bash
# Installs the build into a temporary prefix and checks what a desktop gets:
# each program in bin/ with its pages, a valid desktop entry and an icon,
# the document types; then starts one installed program offscreen.
set -euo pipefail
build=$1
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
fail() { echo "install test: $*" >&2; exit 1; }

cmake --install "$build" --prefix "$prefix" >/dev/null

programs=(Gasket Pellaston Marrowby Tree Lowmarsh dragon Nettlebrin Haverick Haverine
          Sorrelgate Dunmerrow Quillfen)
for p in "${programs[@]}"; do
  [ -x "$prefix/bin/$p" ] || fail "$p is not installed in bin/"
  pages="$prefix/share/orvantis/$p"
  [ -n "$(ls -A "$pages/help" 2>/dev/null)" ] || fail "$p has no help pages in $pages/help"
  [ -n "$(ls -A "$pages/math" 2>/dev/null)" ] || fail "$p has no explanation page in $pages/math"
  entry="$prefix/share/applications/orvantis-$p.desktop"
  [ -f "$entry" ] || fail "$p has no desktop entry"
  grep -qx "Exec=$p\( %f\)\?" "$entry" || fail "$p's entry does not start it"
  icon=$(sed -n 's/^Icon=//p' "$entry")
  ls "$prefix"/share/icons/hicolor/*/apps/"$icon".png >/dev/null 2>&1 || fail "$p has no icon $icon"
done

command -v desktop-file-validate >/dev/null || fail "desktop-file-validate is missing (scripts/bootstrap installs it)"
desktop-file-validate "$prefix"/share/applications/*.desktop || fail "desktop entries do not validate"

# The document types: each pattern known, and its program the opener.
mime="$prefix/share/mime"
[ -f "$mime/packages/orvantis.xml" ] || fail "no document types installed"
if command -v update-mime-database >/dev/null; then
  update-mime-database "$mime" || fail "the document types do not load"
fi
for pair in srl:Sorrelgate dnw:Dunmerrow qvx:Quillfen; do
  ext=${pair%%:*} program=${pair##*:}
  type="application/x-orvantis-$ext"
  grep -q "pattern=\"\*\.$ext\"" "$mime/packages/orvantis.xml" || fail "*.$ext has no type"
  if [ -f "$mime/globs2" ]; then grep -q "$type:\*\.$ext" "$mime/globs2" || fail "*.$ext not in globs2"; fi
  grep -q "^MimeType=.*$type;" "$prefix/share/applications/orvantis-$program.desktop" ||
    fail "$program does not open *.$ext"
done

# One installed program runs, finding its pages below share/, until it is
# stopped.
status=0
timeout 4 "$prefix/bin/Gasket" >"$prefix/run.log" 2>&1 || status=$?
[ "$status" -eq 124 ] || { cat "$prefix/run.log" >&2; fail "the installed Gasket ended with $status"; }
echo "install test: 12 programs installed and valid; Gasket started from $prefix/bin"
