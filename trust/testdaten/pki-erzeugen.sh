#!/bin/sh
# Builds the test PKI into the folder given as $1 with the openssl command line: roots,
# intermediates, code-signing and timestamping leaves (RSA and EC), expired and not yet
# valid certificates, a revoked serial and CRLs. Keys live only in that folder.
set -eu
ziel=$1
mkdir -p "$ziel"
cd "$ziel"
export CA=unbenutzt PUNKT=http://127.0.0.1:8419/leer.crl

cat > ca.cnf <<'CNF'
[ ca ]
default_ca = ca_std
[ ca_std ]
dir = ./$ENV::CA
database = $dir/index.txt
serial = $dir/serial
crlnumber = $dir/crlnumber
new_certs_dir = $dir
default_md = sha256
policy = policy_frei
unique_subject = no
copy_extensions = none
email_in_dn = no
[ policy_frei ]
commonName = supplied
organizationName = optional
[ req ]
distinguished_name = dn
prompt = no
[ dn ]
CN = unbenutzt
[ v3_ca ]
basicConstraints = critical, CA:true
keyUsage = critical, keyCertSign, cRLSign
subjectKeyIdentifier = hash
[ v3_zwischen ]
basicConstraints = critical, CA:true, pathlen:0
keyUsage = critical, keyCertSign, cRLSign
subjectKeyIdentifier = hash
authorityKeyIdentifier = keyid
crlDistributionPoints = URI:http://127.0.0.1:8419/root.crl
[ v3_kein_ca ]
basicConstraints = critical, CA:false
keyUsage = critical, keyCertSign, digitalSignature
[ v3_ohne_certsign ]
basicConstraints = critical, CA:true
keyUsage = critical, digitalSignature, cRLSign
[ v3_code ]
basicConstraints = CA:false
keyUsage = critical, digitalSignature
extendedKeyUsage = codeSigning
authorityKeyIdentifier = keyid
crlDistributionPoints = @punkte
[ punkte ]
URI.0 = ldap://ldap.example/cn=zwischen
URI.1 = http://127.0.0.1:8419/zwischen.crl
[ zwei_punkte ]
URI.0 = http://127.0.0.1:8419/fehlt.crl
URI.1 = HTTP://127.0.0.1:8419/zwischen.crl
[ v3_zwei_punkte ]
basicConstraints = CA:false
extendedKeyUsage = codeSigning
crlDistributionPoints = @zwei_punkte
[ v3_punkt ]
basicConstraints = CA:false
crlDistributionPoints = URI:$ENV::PUNKT
[ v3_code_punkt ]
basicConstraints = CA:false
keyUsage = critical, digitalSignature
extendedKeyUsage = codeSigning
crlDistributionPoints = URI:$ENV::PUNKT
[ v3_code_ec ]
basicConstraints = CA:false
keyUsage = critical, digitalSignature
extendedKeyUsage = codeSigning, emailProtection
[ v3_ts ]
basicConstraints = CA:false
keyUsage = critical, digitalSignature
extendedKeyUsage = critical, timeStamping
[ v3_ohne_eku ]
basicConstraints = CA:false
keyUsage = critical, digitalSignature
CNF

neu_ca() {  # name serial
  mkdir -p "$1"
  : > "$1/index.txt"
  echo "$2" > "$1/serial"
  echo 1000 > "$1/crlnumber"
}

schluessel() {  # name art
  case $2 in
    rsa) openssl genpkey -algorithm RSA -pkeyopt rsa_keygen_bits:2048 -out "$1.key" 2>/dev/null ;;
    *) openssl genpkey -algorithm EC -pkeyopt ec_paramgen_curve:"$2" -out "$1.key" 2>/dev/null ;;
  esac
}

# ausstellen name subjekt ca erweiterung von bis [md] [weitere optionen von openssl ca]
ausstellen() {
  [ -f "$1.key" ] || cp zwei-punkte.key "$1.key"
  openssl req -new -key "$1.key" -subj "$2" -config ca.cnf -out "$1.csr" 2>/dev/null
  CA=$3 openssl ca -batch -config ca.cnf -in "$1.csr" -out "$1.pem" -notext \
    -cert "$3.pem" -keyfile "$3.key" -extensions "$4" -startdate "$5" -enddate "$6" \
    -md "${7:-sha256}" ${8:-} 2>/dev/null
  openssl x509 -in "$1.pem" -outform DER -out "$1.der"
}

selbst() {  # name subjekt von bis serial
  neu_ca "$1" "$5"
  openssl req -new -key "$1.key" -subj "$2" -config ca.cnf -out "$1.csr" 2>/dev/null
  CA=$1 openssl ca -batch -selfsign -config ca.cnf -in "$1.csr" -out "$1.pem" -notext \
    -keyfile "$1.key" -extensions v3_ca -startdate "$3" -enddate "$4" 2>/dev/null
  openssl x509 -in "$1.pem" -outform DER -out "$1.der"
}

schluessel root rsa
selbst root "/O=Varnek Test/CN=Varnek Test Root" 20200101000000Z 20450101000000Z 01
# Same name and key, other bytes.
cp root.key root-variante.key
selbst root-variante "/O=Varnek Test/CN=Varnek Test Root" 20200101000000Z 20450101000000Z 02
schluessel fremdroot rsa
selbst fremdroot "/O=Fremd/CN=Fremde Wurzel" 20200101000000Z 20450101000000Z 01

schluessel zwischen rsa
ausstellen zwischen "/O=Varnek Test/CN=Varnek Zwischen" root v3_zwischen 20210101000000Z 20400101000000Z
neu_ca zwischen 8F
schluessel zwischen-ec secp384r1
ausstellen zwischen-ec "/O=Varnek Test/CN=Varnek Zwischen EC" root v3_zwischen 20210101000000Z 20400101000000Z sha384
neu_ca zwischen-ec 20
schluessel kein-ca prime256v1
ausstellen kein-ca "/CN=Kein CA" root v3_kein_ca 20210101000000Z 20400101000000Z
neu_ca kein-ca 30
schluessel ohne-certsign prime256v1
ausstellen ohne-certsign "/CN=Ohne Zertifikatssignatur" root v3_ohne_certsign 20210101000000Z 20400101000000Z
neu_ca ohne-certsign 40

schluessel code rsa
ausstellen code "/O=Varnek/CN=Varnek Code" zwischen v3_code 20240101000000Z 20340101000000Z
schluessel gesperrt rsa
ausstellen gesperrt "/O=Varnek/CN=Gesperrt" zwischen v3_code 20240101000000Z 20340101000000Z
schluessel abgelaufen prime256v1
ausstellen abgelaufen "/O=Varnek/CN=Abgelaufen" zwischen v3_code 20220101000000Z 20230101000000Z
schluessel zukunft prime256v1
ausstellen zukunft "/O=Varnek/CN=Zukunft" zwischen v3_code 20350101000000Z 20360101000000Z
schluessel ohne-eku prime256v1
ausstellen ohne-eku "/O=Varnek/CN=Ohne EKU" zwischen v3_ohne_eku 20240101000000Z 20340101000000Z
schluessel ts prime256v1
ausstellen ts "/O=Varnek/CN=Zeitstempel" zwischen v3_ts 20240101000000Z 20340101000000Z
schluessel code-ec prime256v1
ausstellen code-ec "/O=Varnek/CN=Code EC" zwischen-ec v3_code_ec 20240101000000Z 20340101000000Z sha384
schluessel code-p521 secp521r1
ausstellen code-p521 "/O=Varnek/CN=Code P-521" zwischen-ec v3_code_ec 20240101000000Z 20340101000000Z sha512
cp code.key code-pss.key
ausstellen code-pss "/O=Varnek/CN=Code PSS" zwischen v3_code 20240101000000Z 20340101000000Z sha384 \
  "-sigopt rsa_padding_mode:pss -sigopt rsa_pss_saltlen:48"
schluessel direkt prime256v1
ausstellen direkt "/O=Varnek/CN=Direkt" root v3_code 20240101000000Z 20340101000000Z sha512
schluessel fremd prime256v1
ausstellen fremd "/O=Fremd/CN=Fremd Code" fremdroot v3_code 20240101000000Z 20340101000000Z
schluessel unter-kein-ca prime256v1
ausstellen unter-kein-ca "/CN=Unter Kein CA" kein-ca v3_code 20240101000000Z 20340101000000Z
schluessel unter-ohne-certsign prime256v1
ausstellen unter-ohne-certsign "/CN=Unter Ohne Zertifikatssignatur" ohne-certsign v3_code 20240101000000Z 20340101000000Z
schluessel zwei-punkte prime256v1
ausstellen zwei-punkte "/CN=Zwei Punkte" zwischen v3_zwei_punkte 20240101000000Z 20340101000000Z
# 65 certificates with one distribution point each, for the cache limit.
i=1
while [ $i -le 65 ]; do
  PUNKT=http://127.0.0.1:8419/liste$i.crl ausstellen punkt$i "/CN=Punkt $i" zwischen v3_punkt 20240101000000Z 20340101000000Z
  rm -f punkt$i.csr
  i=$((i + 1))
done

# A code-signing certificate whose list address begins with "http://" but is malformed.
cp code.key kaputte-sperre.key
PUNKT='http://[127.0.0.1/x.crl' ausstellen kaputte-sperre "/O=Varnek/CN=Kaputte Sperre" zwischen v3_code_punkt 20240101000000Z 20340101000000Z

# Revocation lists: the intermediate revokes "gesperrt"; the root revokes nothing.
CA=zwischen openssl ca -config ca.cnf -revoke gesperrt.pem -cert zwischen.pem -keyfile zwischen.key 2>/dev/null
for ca in zwischen root; do
  CA=$ca openssl ca -gencrl -config ca.cnf -cert $ca.pem -keyfile $ca.key -out $ca.crl.pem \
    -crl_lastupdate 20260101000000Z -crl_nextupdate 20361231000000Z 2>/dev/null
  openssl crl -in $ca.crl.pem -outform DER -out $ca.crl
done
cat root.pem > wurzeln.pem
cat zwischen.pem zwischen-ec.pem kein-ca.pem ohne-certsign.pem > weitere.pem
cat zwischen.crl.pem root.crl.pem > sperrlisten.pem
