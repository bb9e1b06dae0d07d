#!/usr/bin/env bash
# Certificates for the loopback HTTPS servers of the tests: an authority the tests trust, a server
# certificate it signed for the song-service host names, and a self-signed one no authority vouches for.
set -euo pipefail
out=$1
mkdir -p "$out"
cd "$out"
names="subjectAltName=DNS:localhost,DNS:songs.test,DNS:covers.test,DNS:*.songs.test,IP:127.0.0.1"
openssl req -x509 -newkey rsa:2048 -nodes -days 3650 -subj "/CN=Zephyrnook Test Authority" \
  -keyout authority.key -out authority.pem 2>/dev/null
openssl req -newkey rsa:2048 -nodes -subj "/CN=songs.test" -keyout server.key -out server.csr 2>/dev/null
openssl x509 -req -in server.csr -CA authority.pem -CAkey authority.key -CAcreateserial -days 3650 \
  -extfile <(echo "$names") -out server.pem 2>/dev/null
openssl req -x509 -newkey rsa:2048 -nodes -days 3650 -subj "/CN=songs.test" -addext "$names" \
  -keyout stranger.key -out stranger.pem 2>/dev/null
