#pragma once

// A URL split into its parts by the generic syntax of URIs (scheme ":" ["//" authority] path
// ["?" query] ["#" fragment]). User information (before the last '@') is only ever taken from
// the authority, so an '@' in a path or query stays where it is. Splitting never fails: any text
// splits, and Validate says whether a request may be made for it. The user information is a
// secret: show a URL only through WithoutUserInfo.

#include <string>
#include <string_view>

struct PlatformURL
{
    std::string scheme;   // lower-cased, without ':'; empty for a relative reference
    bool hasAuthority = false;
    bool hasUserInfo = false;
    std::string userInfo; // as written (percent escapes kept)
    std::string host;     // as written; an IPv6 literal keeps its brackets
    std::string port;     // digits as written, empty when absent
    std::string rest;     // path, query and fragment, as written

    static PlatformURL Split(std::string_view text);

    // The text again, without the user information and its '@'.
    std::string WithoutUserInfo() const;
    // The normalised form: scheme and host lower-cased, port and path as written, without the user
    // information, query and fragment. What log lines show and what names a URL's cache folder.
    std::string Normalized() const;
    // The user name and password of the user information, percent-decoded (empty when absent).
    std::string User() const;
    std::string Password() const;
    // The port as a number: the written one, else the scheme's default (80, 443; 0 otherwise).
    int EffectivePort() const;
    // Empty when a request may be made for the URL: a known scheme (http, https with a host; file),
    // a numeric port below 65536, no control characters. Otherwise the reason.
    std::string Validate() const;

private:
    std::string m_Original;
    size_t m_UserInfoBegin = 0; // position of the user information in m_Original
    size_t m_UserInfoEnd = 0;   // one past its '@'
};

// PlatformURL::Split(url).Normalized().
std::string UrlForLog(std::string_view url);

// Percent-decodes a text: "%hh" with two hexadecimal digits becomes the byte; anything else stays.
std::string PercentDecode(std::string_view text);
