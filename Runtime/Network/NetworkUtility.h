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
