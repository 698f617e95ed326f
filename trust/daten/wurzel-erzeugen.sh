#!/bin/sh
# Makes the development stand-in of the maker's root certificate: a self-signed RSA root
# whose key is thrown away at once, so nothing can ever be signed with it. Writes the DER
# certificate to $1 (default varnek-root.cer beside this script) and prints the
# fingerprint text the build expects for it. A release build replaces both with the
# maker's real root (VARNEK_WURZEL, VARNEK_WURZEL_FINGERABDRUCK).
set -eu
ziel=${1:-$(dirname "$0")/varnek-root.cer}
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
openssl req -x509 -newkey rsa:3072 -nodes -keyout "$tmp/k.pem" -sha256 -days 9131 \
  -subj "/O=Varnek/CN=Varnek Paket-Root (Entwicklung)" \
  -addext "basicConstraints=critical,CA:true" -addext "keyUsage=critical,keyCertSign,cRLSign" \
  -outform DER -out "$ziel" 2>/dev/null
openssl x509 -inform DER -in "$ziel" -noout -fingerprint -sha256 | sed 's/^.*=//'
