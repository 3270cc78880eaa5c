#pragma once

// This machine's addresses: its local IPv4 address, the IPv4 addresses of its interfaces that are
// up (without 127.0.0.1), and whether one of them is public.

#include <string>

// Up to 10 dotted addresses in 16-byte slots.
const int kMaxInterfaceAddresses = 10;
const int kInterfaceAddressSlot = 16;

// Fills the 160 bytes of `addresses`; the count.
int ListInterfaceAddresses(char (&addresses)[kMaxInterfaceAddresses][kInterfaceAddressSlot]);
// False for 127.0.0.1 and the private and link-local ranges.
bool IsPublicIPv4(const char* address);
// Any listed interface address is public.
bool HavePublicAddress();
// The address a UDP socket connected to the probe address (the setting VEZER_LOCAL_IP_PROBE_ADDRESS,
// nothing is sent) is bound to; without the setting or when that fails the first interface address,
// or "0.0.0.0".
std::string GetLocalIP();

struct SystemAddress;

// Resolves an unset outside service's address (IPv4 0) from its setting, "host[:port]" (the
// environment variable named); the port stays the address's own unless the setting gives one.
// True when the address is set (already, or now); false, the address unchanged, when the setting
// is missing or names no address.
bool ResolveServiceAddress(const char* setting, SystemAddress& address);
