#!/usr/bin/env bash
# The program as a user installs it: into a fresh prefix, then run from somewhere else. The
# command-line tool computes from the configuration folder; the window (offscreen) finds its
# pictures in the installed data folder, keeps its settings in the configuration folder, not beside
# the executable, and exits with 0. The menu entry and AppStream data pass their validators. The
# build also packs into a .deb holding both programs and their manual pages, which lintian (the
# test set-up installs it) finds nothing wrong with but the placeholder maintainer address.
set -euo pipefail
build=$1
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
prefix=$work/prefix
cmake --install "$build" --prefix "$prefix" >/dev/null
export HOME=$work/home XDG_CONFIG_HOME=$work/config XDG_RUNTIME_DIR=$work/runtime
mkdir -p "$HOME" && mkdir -m 700 "$XDG_RUNTIME_DIR"
for f in bin/battlecalc bin/battlecalc-cli share/applications/battlecalc.desktop \
         share/metainfo/battlecalc.metainfo.xml share/icons/hicolor/256x256/apps/battlecalc.png \
         share/battlecalc/img/royalknight.bmp share/battlecalc/img/CREDITS.md \
         share/man/man1/battlecalc.1.gz share/man/man1/battlecalc-cli.1.gz \
         share/doc/battlecalc/copyright share/doc/battlecalc/changelog.gz; do
  [ -e "$prefix/$f" ] || { echo "not installed: $f"; exit 1; }
done
desktop-file-validate "$prefix/share/applications/battlecalc.desktop"
# Its one warning asks for a reverse-domain id, which would have to name an organisation; exit
# code 3 says only that something was found.
appstream=$(appstreamcli validate --no-net "$prefix/share/metainfo/battlecalc.metainfo.xml") || [ $? -eq 3 ]
! grep -q '^E:' <<<"$appstream" || { echo "$appstream"; exit 1; }

# Without --dir the installed command line reads the window's folder, not the current one.
mkdir -p "$XDG_CONFIG_HOME/battlecalc" "$work/elsewhere" && cd "$work/elsewhere"
cp "$here/../data/worked_example.ini" "$XDG_CONFIG_HOME/battlecalc/options.ini"
before=$(sha256sum "$XDG_CONFIG_HOME/battlecalc/options.ini")
json=$("$prefix/bin/battlecalc-cli" --json)
echo "$json" | grep -q '"wave": *1, *"wall": *90, *"ranged": *135, *"moat": *55, *"gate": *[^,]*, *"loss": *44, *"left": *276}' \
  || { echo "unexpected: $json"; exit 1; }
[ "$(sha256sum "$XDG_CONFIG_HOME/battlecalc/options.ini")" = "$before" ] \
  || { echo "the command-line tool wrote options.ini"; exit 1; }
[ -z "$(ls -A)" ] || { echo "the command-line tool wrote into the current folder"; exit 1; }
rm -r "$XDG_CONFIG_HOME/battlecalc"

cd "$work"
QT_QPA_PLATFORM=offscreen "$prefix/bin/battlecalc" & app=$!
sleep 3
kill -TERM $app
code=0; timeout 20 tail --pid=$app -f /dev/null || code=124
wait $app || code=$?
[ $code -eq 0 ] || { echo "window exit code $code"; exit 1; }
[ -f "$XDG_CONFIG_HOME/battlecalc/options.ini" ] || { echo "no options.ini in the configuration folder"; exit 1; }
[ ! -e "$prefix/bin/options.ini" ] || { echo "options.ini written beside the installed program"; exit 1; }
grep -qx "Troops=320" "$XDG_CONFIG_HOME/battlecalc/options.ini"

cd "$build"
cpack -G DEB -B "$work/deb" >/dev/null
deb=$(ls "$work"/deb/*.deb)
listing=$(dpkg-deb -c "$deb")
for f in ./usr/games/battlecalc ./usr/games/battlecalc-cli ./usr/share/battlecalc/img/royalknight.bmp \
         ./usr/share/applications/battlecalc.desktop ./usr/share/man/man1/battlecalc-cli.1.gz \
         ./usr/share/doc/battlecalc/copyright; do
  grep -q " $f\$" <<<"$listing" || { echo "not in the package: $f"; exit 1; }
done
fields=$(dpkg-deb -f "$deb" Section Recommends)
grep -qx "Section: games" <<<"$fields" || { echo "the package's section: $fields"; exit 1; }
grep -qx "Recommends: qt6-translations-l10n" <<<"$fields" || { echo "Qt's translations not recommended: $fields"; exit 1; }
if command -v lintian >/dev/null; then
  findings=$(lintian "$deb" 2>/dev/null | grep -E '^[EW]:' | grep -v ' bogus-mail-host' || true)
  [ -z "$findings" ] || { echo "lintian: $findings"; exit 1; }
fi
echo "installed program: command line, window and .deb as expected"
