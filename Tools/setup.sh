#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need, only those missing.
set -euo pipefail

packages=(
  build-essential cmake ninja-build ccache pkg-config
  libgtest-dev libgmock-dev libbenchmark-dev
  mono-mcs libmono-2.0-dev mono-runtime
  libmono-corlib4.5-cil libmono-system4.0-cil libmono-system-core4.0-cil libmono-security4.0-cil
  libmono-system-configuration4.0-cil libmono-system-xml4.0-cil libmono-system-numerics4.0-cil
  libegl-dev libgles-dev libegl-mesa0 libgl1-mesa-dri libx11-dev xvfb xauth
  zlib1g-dev libpng-dev libjpeg62-turbo-dev libfreetype-dev libfontconfig-dev fonts-dejavu-core liblzma-dev libssl-dev
  nlohmann-json3-dev libtinyobjloader-dev
  libcurl4-openssl-dev python3 openssl
  libavformat-dev libavcodec-dev libswscale-dev
  # Sound output and decoders; the audio tests' fixture encoders. The output library's ALSA
  # driver (the capture tests read a raw file through ALSA's file plugin).
  libopenal-dev libvorbis-dev libogg-dev libmpg123-dev sox vorbis-tools lame libasound2
  libbullet-dev
  # The networking layer's reliable UDP transport (External/Networking).
  libenet-dev
  # The game's JSON benchmark compares with this library; never shipped in Data/Managed.
  libnewtonsoft-json-cil-dev
  # The class libraries' certificate store (their TLS provider trusts it); the tests' WebSocket peer.
  ca-certificates-mono python3-websockets
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done

if [ ${#missing[@]} -gt 0 ]; then
  echo "setup: installing ${missing[*]}"
  sudo_cmd=""
  [ "$(id -u)" -ne 0 ] && sudo_cmd="sudo"
  $sudo_cmd apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo_cmd apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
