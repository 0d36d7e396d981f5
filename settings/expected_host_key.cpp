// Reads the expected host key the way an administrator is most likely to have it at hand: the fingerprint
// alone, or the line `ssh-keygen -l` prints for the device's host key. The key type at the end of that line
// decides which host-key algorithm to ask for, so that a device with several host keys presents the very key
// whose fingerprint is expected rather than the one the client would otherwise prefer.
#include "settings/device_settings.h"

#include <cctype>
#include <vector>

namespace {

const char kBlanks[] = " \t";
const char kBlanksAndLineEnds[] = " \t\r\n";
const std::string kFingerprintPrefix = "SHA256:";
// A SHA-256 digest is 32 bytes: 43 characters of base64 without the padding.
const size_t kDigestCharacters = 43;

int Base64Value(char c)
{
    if (c >= 'A' && c <= 'Z')
        return c - 'A';
    if (c >= 'a' && c <= 'z')
        return c - 'a' + 26;
    if (c >= '0' && c <= '9')
        return c - '0' + 52;
    if (c == '+')
        return 62;
    if (c == '/')
        return 63;
    return -1;
}

bool IsFingerprint(const std::string& token)
{
    if (token.size() != kFingerprintPrefix.size() + kDigestCharacters)
        return false;
    if (token.compare(0, kFingerprintPrefix.size(), kFingerprintPrefix) != 0)
        return false;
    for (size_t i = kFingerprintPrefix.size(); i < token.size(); ++i) {
        if (Base64Value(token[i]) < 0)
            return false;
    }
    // 43 characters carry 258 bits; the two beyond the digest are zero in any fingerprint OpenSSH prints, so a
    // last character that sets them is a typing error.
    return Base64Value(token.back()) % 4 == 0;
}

bool IsDecimal(const std::string& token)
{
    if (token.empty())
        return false;
    for (char c : token) {
        if (c < '0' || c > '9')
            return false;
    }
    return true;
}

std::vector<std::string> SplitAtBlanks(const std::string& line)
{
    std::vector<std::string> tokens;
    size_t start = line.find_first_not_of(kBlanks);
    while (start != std::string::npos) {
        size_t end = line.find_first_of(kBlanks, start);
        tokens.push_back(line.substr(start, end - start));
        start = end == std::string::npos ? end : line.find_first_not_of(kBlanks, end);
    }
    return tokens;
}

// "(ED25519)" -> "ED25519"; anything not in parentheses is no key type.
std::string KeyType(const std::string& token)
{
    if (token.size() < 3 || token.front() != '(' || token.back() != ')')
        return std::string();
    std::string type = token.substr(1, token.size() - 2);
    for (char& c : type)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return type;
}

// The names libssh uses in its host-key list. For RSA only the SHA-2 signatures: current OpenSSH servers no
// longer accept "ssh-rsa", which signs with SHA-1.
std::string HostKeyAlgorithmsFor(const std::string& type, const std::string& bits)
{
    if (type == "ED25519")
        return "ssh-ed25519";
    if (type == "RSA")
        return "rsa-sha2-512,rsa-sha2-256";
    if (type == "DSA")
        return "ssh-dss";
    if (type == "ECDSA" && (bits == "256" || bits == "384" || bits == "521"))
        return "ecdsa-sha2-nistp" + bits;
    return std::string();
}

}  // namespace

ExpectedHostKey ExpectedHostKey::Parse(const std::string& text)
{
    size_t first = text.find_first_not_of(kBlanksAndLineEnds);
    if (first == std::string::npos)
        return ExpectedHostKey();
    size_t last = text.find_last_not_of(kBlanksAndLineEnds);
    std::string line = text.substr(first, last - first + 1);
    // Several lines are several keys (ssh-keygen -l on a file of them); which one is meant is not ours to guess.
    if (line.find_first_of("\r\n") != std::string::npos)
        return ExpectedHostKey();

    std::vector<std::string> tokens = SplitAtBlanks(line);
    size_t at = 0;
    std::string bits;
    if (IsDecimal(tokens[0])) {
        bits = tokens[0];
        at = 1;
    }
    if (at >= tokens.size() || !IsFingerprint(tokens[at]))
        return ExpectedHostKey();

    ExpectedHostKey key;
    key.fingerprint = tokens[at];
    if (tokens.size() > at + 1)
        key.preferredHostKeyAlgorithms = HostKeyAlgorithmsFor(KeyType(tokens.back()), bits);
    return key;
}
