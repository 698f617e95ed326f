#!/bin/sh
# Adds to a test PKI folder made by pki-erzeugen.sh ($1) what the timestamp and package
# tests need: RSA timestamp authorities (with and without the usage, and one under the
# foreign root), RSA publishers (one expired, one of another organisation) and the
# configuration of `openssl ts -reply`. Keys live only in that folder.
set -eu
cd "$1"
export CA=unbenutzt PUNKT=http://127.0.0.1:8419/leer.crl

cat > zusatz.ext <<'EXT'
[ v3_ts ]
basicConstraints = CA:false
keyUsage = critical, digitalSignature
extendedKeyUsage = critical, timeStamping
subjectKeyIdentifier = hash
crlDistributionPoints = URI:http://127.0.0.1:8419/zwischen.crl
[ v3_ts_ohne ]
basicConstraints = CA:false
keyUsage = critical, digitalSignature
extendedKeyUsage = codeSigning
subjectKeyIdentifier = hash
[ v3_code ]
basicConstraints = CA:false
keyUsage = critical, digitalSignature
extendedKeyUsage = codeSigning
crlDistributionPoints = URI:http://127.0.0.1:8419/zwischen.crl
EXT

zusatz() {  # name subjekt ca erweiterung von bis
  openssl genpkey -algorithm RSA -pkeyopt rsa_keygen_bits:2048 -out "$1.key" 2>/dev/null
  openssl req -new -key "$1.key" -subj "$2" -config ca.cnf -out "$1.csr" 2>/dev/null
  CA=$3 openssl ca -batch -config ca.cnf -in "$1.csr" -out "$1.pem" -notext -cert "$3.pem" -keyfile "$3.key" \
    -extfile zusatz.ext -extensions "$4" -startdate "$5" -enddate "$6" 2>/dev/null
  openssl x509 -in "$1.pem" -outform DER -out "$1.der"
}


zusatz ts-rsa "/O=Varnek/CN=Zeitstempel RSA" zwischen v3_ts 20210101000000Z 20400101000000Z
zusatz ts-ohne "/O=Varnek/CN=Zeitstempel ohne Verwendung" zwischen v3_ts_ohne 20210101000000Z 20400101000000Z
zusatz ts-fremd "/O=Fremd/CN=Fremde Zeitstempel" fremdroot v3_ts 20210101000000Z 20400101000000Z
zusatz code-alt "/O=Varnek/CN=Varnek Code 2022" zwischen v3_code 20220101000000Z 20230101000000Z
zusatz code-anders "/O=Andere Firma AG/CN=Andere Code" zwischen v3_code 20240101000000Z 20340101000000Z

cat > tsa.cnf <<'CNF'
[ tsa ]
default_tsa = tsa_std
[ tsa_std ]
serial = ./tsaserial
crypto_device = builtin
signer_digest = sha256
default_policy = 1.2.3.4.1
digests = sha1, sha256, sha384, sha512
accuracy = secs:1
ordering = no
tsa_name = no
ess_cert_id_chain = no
ess_cert_id_alg = sha256
CNF
echo 01 > tsaserial
