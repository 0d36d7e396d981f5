// One owner per libssh object type, so that every path out of a function frees what libssh handed out.
#pragma once

#include <libssh/libssh.h>

#include <memory>

namespace libssh_owners {

template <auto Free>
struct FreeWith {
    template <typename T>
    void operator()(T* object) const { Free(object); }
};

inline void CleanHash(unsigned char* hash) { ssh_clean_pubkey_hash(&hash); }

} // namespace libssh_owners

using SessionPtr = std::unique_ptr<ssh_session_struct, libssh_owners::FreeWith<ssh_free>>;
using ChannelPtr = std::unique_ptr<ssh_channel_struct, libssh_owners::FreeWith<ssh_channel_free>>;
using KeyPtr = std::unique_ptr<ssh_key_struct, libssh_owners::FreeWith<ssh_key_free>>;
using HashPtr = std::unique_ptr<unsigned char, libssh_owners::FreeWith<libssh_owners::CleanHash>>;
using LibsshCharPtr = std::unique_ptr<char, libssh_owners::FreeWith<ssh_string_free_char>>;
