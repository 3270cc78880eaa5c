/*
 * Runs OpenSSL's one-shot SHA-1 over the bytes and writes each digest byte as two hexadecimal
 * digits, high half first; the text is empty when the digest call fails.
 */
#include "Runtime/Utilities/Sha1.h"

#include <openssl/evp.h>

std::string Sha1Hex(const void* bytes, size_t length)
{
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int digestLength = 0;
    if (EVP_Digest(bytes, length, digest, &digestLength, EVP_sha1(), nullptr) != 1)
        return std::string();
    static const char kHex[] = "0123456789abcdef";
    std::string text;
    text.reserve(digestLength * 2);
    for (unsigned int i = 0; i < digestLength; ++i)
    {
        text += kHex[digest[i] >> 4];
        text += kHex[digest[i] & 15];
    }
    return text;
}
