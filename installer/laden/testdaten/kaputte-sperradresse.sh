#!/bin/sh
# Makes kaputte-sperradresse.der: a self-signed certificate whose revocation-list address
# begins with "http://" but is no well-formed address. The key is thrown away.
set -e
ziel=$(dirname "$0")/kaputte-sperradresse.der
arbeit=$(mktemp -d)
trap 'rm -rf "$arbeit"' EXIT
openssl req -x509 -newkey ec -pkeyopt ec_paramgen_curve:P-256 -nodes -keyout "$arbeit/k.pem" \
  -subj "/CN=Kaputte Sperradresse" -days 3650 \
  -addext "crlDistributionPoints=URI:http://[127.0.0.1/x.crl" -outform DER -out "$ziel"
