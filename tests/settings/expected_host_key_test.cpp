// Parse is where a pasted ssh-keygen line turns into what the connection compares and negotiates; a wrong
// algorithm here makes the device present another key and every login fail as a host-key mismatch.
#include "tests/settings/settings_tests.h"

#include "settings/device_settings.h"
#include "tests/support/check.h"

namespace {

// Real output of `ssh-keygen -lf` (OpenSSH 9.2) for freshly made keys.
const std::string kEd25519 = "SHA256:53M4wt0dGDj5sdM57eIaky96tDeBEi9pVwIqxXk20vw";
// The digests from here on contain + or /, the two base64 characters that kEd25519 lacks, so the
// rows using them show that the standard alphabet is accepted in full.
const std::string kEcdsa256 = "SHA256:+bk5nGmA1iCGmg3I6NRiz7B77BhgderAFhGMzbSvkso";
const std::string kEcdsa384 = "SHA256:6Jek1IVz+9XqYf6QnxHMknmHcmCWh3dhMkDl/7iG0yw";
const std::string kEcdsa521 = "SHA256:JuN9PvthyM7LvDh63hEVPztsdzmE4/J1eDe8K9TX6qg";
const std::string kRsa = "SHA256:49lkhVavXKsljM4ijcgCD/A1IBu8xss+zKHDcF9HnrA";
const std::string kDsa = "SHA256:nVwITvUcCHKlzZiWGzwURbeGjmJ19/cPhhL+3tsdA+U";
const std::string kNoComment = "SHA256:MaMh689t+Ew8Vp/H3QSObrXPpsjM3xRyspQWjRw7Ct0";

// One row of the table. An empty fingerprint expects the text to be refused, and such rows expect
// no algorithms either.
struct Case {
    const char* what;
    std::string text;
    std::string fingerprint;
    // Comma-separated in order of preference. Empty beside a fingerprint means the key is known
    // but no algorithm could be derived from the text.
    std::string algorithms;
};

}  // namespace

// Works on text alone and stores nothing, which is why the test program can run it before its Wine
// check. Keep registry and credential calls out of it.
void TestExpectedHostKeyParse()
{
    // The rows before the gap keep a fingerprint, those after it are refused. For ECDSA the
    // leading size picks the curve: 384 gives nistp384, while 320 matches none and gives an empty
    // list. ED25519 needs no size. A SHA-256 digest has 256 bits, but 43 base64 characters carry
    // 258, so the two lowest bits of the last one must be zero: w is 48 (110000) and passes, x is
    // 49 (110001) and is refused.
    const Case cases[] = {
        {"bare fingerprint", kEd25519, kEd25519, ""},
        {"bare fingerprint with blanks and CRLF", "  \t" + kRsa + " \r\n", kRsa, ""},
        {"ed25519 line", "256 " + kEd25519 + " root@dravik (ED25519)", kEd25519, "ssh-ed25519"},
        {"ecdsa 256 line", "256 " + kEcdsa256 + " root@dravik (ECDSA)", kEcdsa256, "ecdsa-sha2-nistp256"},
        {"ecdsa 384 line", "384 " + kEcdsa384 + " root@dravik (ECDSA)", kEcdsa384, "ecdsa-sha2-nistp384"},
        {"ecdsa 521 line", "521 " + kEcdsa521 + " root@dravik (ECDSA)", kEcdsa521, "ecdsa-sha2-nistp521"},
        {"rsa line: SHA-2 signatures only", "3072 " + kRsa + " root@dravik (RSA)", kRsa, "rsa-sha2-512,rsa-sha2-256"},
        {"dsa line", "1024 " + kDsa + " root@dravik (DSA)", kDsa, "ssh-dss"},
        {"key without comment", "256 " + kNoComment + " no comment (ED25519)", kNoComment, "ssh-ed25519"},
        {"comment with blanks, line with LF", "256 " + kEd25519 + " the lab device  #2 (ED25519)\n", kEd25519,
         "ssh-ed25519"},
        {"tab separated, type in lower case", "256\t" + kEd25519 + "\troot@dravik\t(ed25519)", kEd25519, "ssh-ed25519"},
        {"line without key type", "256 " + kEd25519 + " root@dravik", kEd25519, ""},
        {"unknown key type keeps the fingerprint", "256 " + kEcdsa256 + " root@dravik (ECDSA-SK)", kEcdsa256, ""},
        {"ecdsa with a size that has no curve", "320 " + kEcdsa256 + " root@dravik (ECDSA)", kEcdsa256, ""},
        {"type without size", kEd25519 + " (ED25519)", kEd25519, "ssh-ed25519"},

        {"empty text", "", "", ""},
        {"blanks and line ends only", " \t\r\n", "", ""},
        {"MD5 fingerprint", "256 MD5:b5:33:50:bc:d6:fd:9e:20:6c:a7:1a:3d:91:e9:61:bc root@dravik (ED25519)", "", ""},
        {"digest one character short", kEd25519.substr(0, kEd25519.size() - 1), "", ""},
        {"digest one character long", kEd25519 + "A", "", ""},
        {"padded base64", kEd25519.substr(0, kEd25519.size() - 1) + "=", "", ""},
        {"base64url alphabet", "SHA256:53M4wt0dGDj5sdM57eIaky96tDeBEi9pVwIqxXk20v_", "", ""},
        {"last character sets the spare bits", "SHA256:53M4wt0dGDj5sdM57eIaky96tDeBEi9pVwIqxXk20vx", "", ""},
        {"prefix in lower case", "sha256:53M4wt0dGDj5sdM57eIaky96tDeBEi9pVwIqxXk20vw", "", ""},
        {"size alone", "256", "", ""},
        {"fingerprint not where the line has it", "256 root@dravik " + kEd25519 + " (ED25519)", "", ""},
        {"two keys, two lines", "256 " + kEd25519 + " a (ED25519)\n3072 " + kRsa + " a (RSA)", "", ""},
        {"prose", "the host key of the device", "", ""},
    };
    // Both fields are checked for each row, so a refused line that names a type, such as the MD5
    // one with (ED25519), must not leave an algorithm behind.
    for (const Case& c : cases) {
        ExpectedHostKey key = ExpectedHostKey::Parse(c.text);
        CHECK_EQ_MSG(key.fingerprint, c.fingerprint, std::string("Parse fingerprint, ") + c.what);
        CHECK_EQ_MSG(key.preferredHostKeyAlgorithms, c.algorithms, std::string("Parse algorithms, ") + c.what);
    }
}
