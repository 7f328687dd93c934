#!/usr/bin/env bash
# Copies the Tabler Icons listed in app/assets/tabler-icons.txt from the npm package into
# app/assets/ (one SVG per line), with the set's licence beside them. Usage:
#   scripts/update-icons.sh [version]      (default: the version recorded in the licence file)
# The package goes into a temporary folder that is removed afterwards; nothing is committed from it.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
assets="$root/app/assets"
list="$assets/tabler-icons.txt"
licence="$assets/icons/LICENSE-tabler-icons.txt"
version="${1:-$(sed -n 's/^Tabler Icons version: //p' "$licence" 2>/dev/null || true)}"
version="${version:-latest}"

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
(cd "$work" && npm install --silent --no-save --no-audit --no-fund --ignore-scripts "@tabler/icons@$version" >/dev/null)
package="$work/node_modules/@tabler/icons"
installed="$(node -p "require('$package/package.json').version")"

while read -r target icon style colour; do
    [[ -z "$target" || "$target" == \#* ]] && continue
    source="$package/icons/${style:-outline}/$icon.svg"
    [[ -f "$source" ]] || { echo "no icon '$icon' (${style:-outline}) in @tabler/icons $installed" >&2; exit 1; }
    mkdir -p "$(dirname "$assets/$target")"
    # Drop the class list; a colour, when given, replaces the tint colour.
    sed -e '/^  class="/d' ${colour:+-e "s/currentColor/$colour/g"} "$source" >"$assets/$target.svg"
done <"$list"

{
    echo "Tabler Icons version: $installed (https://tabler.io/icons, the npm package @tabler/icons)"
    echo "Used for the SVG files listed in app/assets/tabler-icons.txt."
    echo
    cat "$package/LICENSE"
} >"$licence"
echo "copied $(grep -cv '^\s*\(#\|$\)' "$list") icons from @tabler/icons $installed"
