#!/usr/bin/env bash
# Installs the Debian packages the project builds and tests with. Fast when all is present:
# it asks dpkg first and only touches apt when something is missing.
set -euo pipefail

packages=(
  build-essential binutils cmake ninja-build ccache pkg-config git
  clang clang-format libclang-rt-14-dev
  googletest libgtest-dev libgmock-dev libbenchmark-dev
  libicu-dev libplist-dev nlohmann-json3-dev libcurl4-openssl-dev
  libfreetype-dev libpng-dev libjpeg62-turbo-dev zlib1g-dev libcpp-httplib-dev libssl-dev openssl
  libcairo2-dev libpango1.0-dev fonts-dejavu-extra fonts-wqy-microhei fonts-noto-color-emoji fonts-material-design-icons-iconfont
  tar libarchive-tools attr
  fonts-dejavu-core fonts-cantarell
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
echo "setup: installing ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -qq
$sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
