#!/usr/bin/env bash
# Installs the Debian packages the program and its tests need, when missing.
set -euo pipefail

PACKAGES=(
    build-essential cmake ninja-build clang-format git
    qt6-base-dev qt6-base-dev-tools libgl1-mesa-dev qt6-translations-l10n qt6-qpa-plugins
    libsqlite3-dev libsqlitecpp-dev sqlite3
    postgresql libpq-dev
    libbenchmark-dev
    xvfb xauth x11-utils fonts-dejavu-core xclip libreoffice-writer-nogui
    cups cups-ipp-utils poppler-utils libxml2-utils unrtf
    arj libssl-dev openssl
)

missing=()
for package in "${PACKAGES[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
        missing+=("$package")
    fi
done

if ((${#missing[@]})); then
    echo "Telepítendő csomagok: ${missing[*]}"
    SUDO=""
    if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
    $SUDO apt-get update -q
    DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -q --no-install-recommends "${missing[@]}"
fi
