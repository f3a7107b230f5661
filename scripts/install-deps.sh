#!/usr/bin/env bash
# Installs the Debian packages that building, running and testing need,
# asking apt only for what is missing.
#   scripts/install-deps.sh          packages to build and run
#   scripts/install-deps.sh --test   also the test peers, fuzzing tools, the X server
#                                    the manual's pictures are taken under (xvfb-run) and
#                                    what the package test needs (dpkg-shlibdeps, file, lintian)
set -euo pipefail

packages=(cmake ninja-build g++ pkg-config qt6-base-dev libicu-dev portaudio19-dev fp-utils libcli11-dev
          nlohmann-json3-dev)
if [[ "${1:-}" == "--test" ]]; then
  packages+=(libgtest-dev libgmock-dev libbenchmark-dev libsndfile1-dev ffmpeg cuetools shntool unrtf poppler-utils
             clang-14 libclang-rt-14-dev python3 sox xvfb xauth dpkg-dev file lintian)
fi

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[[ ${#missing[@]} -eq 0 ]] && exit 0

echo "Installing: ${missing[*]}"
sudo_cmd=()
[[ $(id -u) -ne 0 ]] && sudo_cmd=(sudo)
"${sudo_cmd[@]}" apt-get update -qq
DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
