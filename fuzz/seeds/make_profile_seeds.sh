#!/usr/bin/env bash
# Writes signing profiles as a signing service issues them (a property list in a CMS signed-data envelope,
# DER) with a throwaway key: the profile fuzzer's seeds in fuzz/seeds/provisioning_profile/, and the profile
# of the stand-in app's bundle (host/Messenger.app/embedded.mobileprovision), a development profile for three
# phones. The files are kept in the repository; run this again only to change them.
set -euo pipefail
cd "$(dirname "$0")"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

openssl req -x509 -newkey ec -pkeyopt ec_paramgen_curve:P-256 -nodes -days 365 \
  -subj "/CN=iPhone Distribution: Blue Harbor Ltd" -keyout "$work/key.pem" -out "$work/cert.pem" 2>/dev/null

# profile NAME ENTRIES: the signed profile whose dictionary holds ENTRIES.
profile() {
  cat >"$work/$1.plist" <<PLIST
<?xml version="1.0" encoding="UTF-8"?>
<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" "http://www.apple.com/DTDs/PropertyList-1.0.dtd">
<plist version="1.0">
<dict>
$2
</dict>
</plist>
PLIST
  openssl cms -sign -binary -nodetach -outform DER -in "$work/$1.plist" -signer "$work/cert.pem" \
    -inkey "$work/key.pem" -out "$work/$1.mobileprovision"
}

common='<key>AppIDName</key><string>Messenger</string>
<key>CreationDate</key><date>2026-01-02T03:04:05Z</date>
<key>ExpirationDate</key><date>2027-01-02T03:04:05Z</date>
<key>Name</key><string>Messenger Development</string>
<key>TeamIdentifier</key><array><string>ZX98YW76VU</string></array>
<key>Version</key><integer>1</integer>'

profile development "$common
<key>TeamName</key><string>星港科技有限公司</string>
<key>ProvisionedDevices</key><array><string>00008110-000A1B2C3D4E5F60</string><string>00008120-0019D4E22E8A201E</string><string>00008030-001A35E63C38802E</string></array>"
profile enterprise "$common
<key>TeamName</key><string>Blue Harbor Ltd</string>
<key>ProvisionsAllDevices</key><true/>"
profile no_devices "$common
<key>TeamName</key><string>Blue Harbor Ltd</string>
<key>ProvisionedDevices</key><array/>"
profile wrong_kinds '<key>TeamName</key><integer>7</integer>
<key>TeamIdentifier</key><string>ZX98YW76VU</string>
<key>CreationDate</key><string>2026-01-02</string>
<key>ProvisionedDevices</key><string>00008110</string>'

mkdir -p provisioning_profile
for name in development enterprise no_devices wrong_kinds; do
  cp "$work/$name.mobileprovision" "provisioning_profile/$name.mobileprovision"
done
# The envelope cut before the end of its property list.
head -c "$(($(grep -abo '</plist>' "$work/development.mobileprovision" | cut -d: -f1) - 1))" \
  "$work/development.mobileprovision" >provisioning_profile/cut_short.mobileprovision
cp "$work/development.mobileprovision" ../../host/Messenger.app/embedded.mobileprovision
