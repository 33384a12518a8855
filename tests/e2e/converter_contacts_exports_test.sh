#!/usr/bin/env bash
# Contacts programs' files imported as a person does it: WANDLER.EXE on a
# phone's vCard (a work number before the home one, the mobile first, the
# address with its box and region, a two-digit year) and on CSV exports with
# Outlook's and Thunderbird's columns; the address file's cards read back
# through the CSV export, and the warnings that name what was assumed or left
# out.
source "$(dirname "${BASH_SOURCE[0]}")/converter_lib.sh"
cd "$work"

printf 'BEGIN:VCARD\r\nVERSION:2.1\r\nN:Lee;Ann;;;\r\nTEL;CELL:0171 1\r\nTEL;WORK;VOICE:0228 1\r\n' >phone.vcf
printf 'TEL;HOME;VOICE;PREF:030 2\r\nADR;HOME:Postfach 12;;Hauptstr. 1;Berlin;BE;10115;Germany\r\n' >>phone.vcf
printf 'BDAY:03.03.68\r\nEND:VCARD\r\n' >>phone.vcf
"$WANDLER" import --from vcard phone.adr phone.vcf 2>phone.err || fail "the phone's vCard was refused: $(cat phone.err)"
"$WANDLER" export --to csv phone.adr phone.csv
grep -q '^1,,ANN,LEE,,,03.03.1968,,,,GERMANY,10115,BERLIN,"HAUPTSTR. 1, POSTFACH 12",030 2,' phone.csv ||
    fail "the phone's card is not as expected: $(tail -1 phone.csv)"
for line in 'not kept (the card takes the home or preferred one): TEL;CELL "0171 1", TEL;WORK;VOICE "0228 1"' \
    'ADR: not kept: region "BE"' 'GEBOREN AM "03.03.68" is ambiguous; read as 03.03.1968 (68 as 1968)'; do
    grep -qF -- "$line" phone.err || fail "no warning \"$line\" in: $(cat phone.err)"
done

printf 'First Name,Last Name,Business Street,Business City,Home Street,Home City,Home Postal Code,Business Phone,Home Phone,Home Fax,E-mail Address\r\n' >outlook.csv
printf 'Bo,Berg,Amtsweg 3,Bonn,Lindenweg 2,Hamburg,20095,0228 1,040 2,040 9,bo@example.org\r\n' >>outlook.csv
printf 'First Name,Last Name,Display Name,Home Address,Home City,Birth Year,Birth Month,Birth Day,Notes\r\n' >thunderbird.csv
printf 'Cy,Ott,Cy Ott,Ring 5,Kiel,1950,7,1,"hello, there"\r\n' >>thunderbird.csv
"$WANDLER" import --from csv contacts.adr outlook.csv thunderbird.csv 2>csv.err ||
    fail "the contacts programs' CSV was refused: $(cat csv.err)"
"$WANDLER" export --to csv contacts.adr contacts.csv
grep -q '^1,,BO,BERG,,,,,,,,20095,HAMBURG,LINDENWEG 2,040 2,040 9,' contacts.csv ||
    fail "the Outlook row is not as expected: $(sed -n 2p contacts.csv)"
grep -q '^2,,CY,OTT,,,01.07.1950,,,,,,KIEL,RING 5,,,,,"HELLO, THERE"' contacts.csv ||
    fail "the Thunderbird row is not as expected: $(sed -n 3p contacts.csv)"
grep -qF 'outlook.csv:1: warning: columns that fill no card field, skipped: "E-mail Address"' csv.err ||
    fail "the column without a field is not named: $(cat csv.err)"

printf 'Nickname,Pager Number\r\nx,y\r\n' >unknown.csv
if "$WANDLER" import --from csv unknown.adr unknown.csv 2>unknown.err; then
    fail "a header of no known columns was taken"
fi
grep -qF 'the header names no card field' unknown.err || fail "no refusal in: $(cat unknown.err)"
finish
