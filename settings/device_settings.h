// The tool's two settings: the password of the device's "root" account, kept in the user's credential store,
// and the device's expected host key, kept as a per-user registry value.
#pragma once

#include <string>

#include "settings/secret_text.h"

// The expected host key as provisioned: either a bare "SHA256:..." fingerprint or a whole line of
// `ssh-keygen -l` ("256 SHA256:... comment (ED25519)"), whose key type then names the host-key algorithms to
// ask for first, so that a server with several keys presents that very one.
struct ExpectedHostKey {
    std::string fingerprint;                 // empty when nothing usable was provisioned
    std::string preferredHostKeyAlgorithms;  // empty: the SSH component's own order

    static ExpectedHostKey Parse(const std::string& text);
};

namespace device_settings {

// Empty when no password is stored.
SecretText ReadPassword();
bool WritePassword(const SecretText& password);

// The raw text as provisioned; empty when none is stored.
std::string ReadExpectedHostKey();
bool WriteExpectedHostKey(const std::string& text);

}  // namespace device_settings
