#!/usr/bin/env bash
# With every listed package installed, the set-up must not reach for the package registry:
# each name in packages.txt is a real package that dpkg knows as installed (a virtual name
# never is), and setup.sh runs no apt-get.
set -euo pipefail
root="$1"
failed=0
while read -r pkg; do
  status="$(dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null || true)"
  if [ "$status" != "install ok installed" ]; then
    echo "not an installed package: $pkg (${status:-unknown to dpkg})"
    failed=1
  fi
done < <(grep -v '^\s*#' "$root/scripts/packages.txt" | sed '/^\s*$/d')

stubs="$(mktemp -d)"
trap 'rm -rf "$stubs"' EXIT
for tool in apt-get sudo; do
  printf '#!/bin/sh\necho "%s $*" >> "%s/called"\nexit 1\n' "$tool" "$stubs" > "$stubs/$tool"
  chmod +x "$stubs/$tool"
done
if ! PATH="$stubs:$PATH" "$root/scripts/setup.sh"; then
  echo "setup.sh failed"
  failed=1
fi
if [ -e "$stubs/called" ]; then
  echo "setup.sh ran: $(cat "$stubs/called")"
  failed=1
fi
exit "$failed"
