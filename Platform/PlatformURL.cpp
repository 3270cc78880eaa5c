/*
 * Cuts a URL from left to right with one moving position: scheme, then authority, then whatever
 * remains as the rest. Split also keeps the original text and the offsets of the user information,
 * which WithoutUserInfo uses to cut it out without rebuilding the URL. The fields keep their
 * percent escapes; User and Password decode only after dividing at the colon. Validate and
 * EffectivePort work on a result of Split, so a malformed port shows up there and not while
 * splitting.
 */
#include "Platform/PlatformURL.h"

#include <cctype>

#include "Runtime/Utilities/Word.h"

namespace
{
bool IsSchemeStart(char c) { return std::isalpha(static_cast<unsigned char>(c)) != 0; }
bool IsSchemeChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '+' || c == '-' || c == '.'; }

int HexValue(char c) { return HexDigitValue(static_cast<unsigned char>(c)); }
} // namespace

std::string PercentDecode(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i)
    {
        // Both digits must lie inside the text: "%41" decodes to "A", while a trailing "%4" is
        // copied unchanged. "%00" yields a NUL byte, so the result can hold one in its middle.
        if (text[i] == '%' && i + 2 < text.size() && HexValue(text[i + 1]) >= 0 && HexValue(text[i + 2]) >= 0)
        {
            out.push_back(char(HexValue(text[i + 1]) * 16 + HexValue(text[i + 2])));
            i += 2;
        }
        else
            out.push_back(text[i]);
    }
    return out;
}

PlatformURL PlatformURL::Split(std::string_view text)
{
    PlatformURL url;
    url.m_Original.assign(text);
    size_t position = 0;

    // scheme ":" when the text starts with a scheme name that a ':' ends before any '/', '?', '#'.
    if (!text.empty() && IsSchemeStart(text[0]))
    {
        size_t i = 1;
        while (i < text.size() && IsSchemeChar(text[i]))
            ++i;
        // A host and port without a scheme also match here: "localhost:80/x" gives the scheme
        // "localhost" and the rest "80/x", which Validate then rejects as unsupported.
        if (i < text.size() && text[i] == ':')
        {
            url.scheme.reserve(i);
            for (size_t k = 0; k < i; ++k)
                url.scheme.push_back(char(std::tolower(static_cast<unsigned char>(text[k]))));
            position = i + 1;
        }
    }

    if (text.substr(position, 2) == "//")
    {
        url.hasAuthority = true;
        const size_t begin = position + 2;
        size_t end = text.find_first_of("/?#", begin);
        if (end == std::string_view::npos)
            end = text.size();
        std::string_view authority = text.substr(begin, end - begin);
        // The last '@' divides, so "a@b@host" has the user information "a@b" and the host "host".
        const size_t at = authority.rfind('@');
        std::string_view hostPort = authority;
        if (at != std::string_view::npos)
        {
            url.hasUserInfo = true;
            url.userInfo.assign(authority.substr(0, at));
            url.m_UserInfoBegin = begin;
            url.m_UserInfoEnd = begin + at + 1;
            hostPort = authority.substr(at + 1);
        }
        size_t portColon = std::string_view::npos;
        // Colons inside the brackets belong to the address: in "[::1]:8080" the ']' is at 4, so
        // the port colon is at 5.
        if (!hostPort.empty() && hostPort[0] == '[')
        {
            const size_t close = hostPort.find(']');
            if (close != std::string_view::npos && close + 1 < hostPort.size() && hostPort[close + 1] == ':')
                portColon = close + 1;
            else if (close == std::string_view::npos)
                portColon = std::string_view::npos;
        }
        else
            portColon = hostPort.rfind(':');
        if (portColon != std::string_view::npos)
        {
            url.host.assign(hostPort.substr(0, portColon));
            url.port.assign(hostPort.substr(portColon + 1));
        }
        else
            url.host.assign(hostPort);
        position = end;
    }
    url.rest.assign(text.substr(position));
    return url;
}

std::string PlatformURL::WithoutUserInfo() const
{
    if (!hasUserInfo)
        return m_Original;
    return m_Original.substr(0, m_UserInfoBegin) + m_Original.substr(m_UserInfoEnd);
}

std::string PlatformURL::Normalized() const
{
    std::string out;
    if (!scheme.empty())
        out = scheme + ":";
    if (hasAuthority)
    {
        out += "//";
        for (char c : host)
            out.push_back(char(std::tolower(static_cast<unsigned char>(c))));
        if (!port.empty())
            out += ":" + port;
    }
    // Without a '?' or '#' the search gives npos, and append then takes the whole rest.
    out.append(rest, 0, rest.find_first_of("?#"));
    return out;
}

std::string UrlForLog(std::string_view url) { return PlatformURL::Split(url).Normalized(); }

// Dividing before decoding keeps an escaped colon ("%3A") inside the name. With no colon the whole
// text is the name.
std::string PlatformURL::User() const { return PercentDecode(std::string_view(userInfo).substr(0, userInfo.find(':'))); }

std::string PlatformURL::Password() const
{
    // The first colon divides, so a password may itself contain colons.
    const size_t colon = userInfo.find(':');
    return colon == std::string::npos ? std::string() : PercentDecode(std::string_view(userInfo).substr(colon + 1));
}

int PlatformURL::EffectivePort() const
{
    if (!port.empty())
    {
        int value = 0;
        for (char c : port)
        {
            // Testing value before each multiplication bounds it at 655359, so a long run of
            // digits cannot overflow the int; "70000" passes the loop and fails the final check.
            if (c < '0' || c > '9' || value > 65535)
                return -1;
            value = value * 10 + (c - '0');
        }
        return value <= 65535 ? value : -1;
    }
    if (scheme == "http")
        return 80;
    if (scheme == "https")
        return 443;
    return 0;
}

std::string PlatformURL::Validate() const
{
    for (char c : m_Original)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f)
            return "the URL holds a control character";
    if (scheme.empty())
        return "the URL has no scheme";
    if (scheme != "http" && scheme != "https" && scheme != "file")
        return "the URL scheme \"" + scheme + "\" is not supported";
    if (scheme != "file")
    {
        if (!hasAuthority || host.empty())
            return "the URL has no host";
        // Rejects -1 from a malformed port as well as a written port 0.
        if (EffectivePort() <= 0)
            return "the URL has a bad port";
    }
    return std::string();
}
