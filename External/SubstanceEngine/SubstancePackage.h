#pragma once

// The bytes of a substance package and of linked data, little-endian, every count checked against
// the bytes present on reading.
//
// Package: "VZSP", u32 version 1, u32 graph count, graphs. A graph: name, u32 input count, inputs,
// u32 output count, outputs. An input: u32 identifier, name, u32 type, 4 float32 default. An
// output: u32 identifier, u32 usage type (the texture kind it is meant for), u32 generator, 4 u32
// input identifiers the generator reads (0 none). A name: u32 length (at most 1024), the bytes.
//
// Linked data: "VZSL", u32 version 1, u32 total size in bytes, u32 input count, inputs, u32 source
// count, sources, u32 output count, outputs, padded with zeros to a multiple of 4. An input: u32
// identifier, name, u32 type, 4 float32 default, u32 baked flag (its value is the default and it is
// not described), u32 graph ordinal. A source (a package output's generator): u32 generator, 4 u32
// indices into the linked inputs (0xFFFFFFFF none), u32 graph ordinal. An output: u32 identifier,
// u32 format, u32 graph ordinal, the 68-byte channel layout whose entries name sources by index.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "External/SubstanceEngine/SubstanceEngine.h"

constexpr uint32_t kSubstancePackageVersion = 1;
constexpr uint32_t kSubstanceNoInput = 0xFFFFFFFFu;
constexpr uint32_t kMaxSubstanceNameLength = 1024;

struct SubstancePackageInput
{
    uint32_t identifier = 0;
    std::string name;
    uint32_t type = 0;
    float defaultValue[4] = {0, 0, 0, 0};
};

struct SubstancePackageOutput
{
    uint32_t identifier = 0;
    uint32_t usage = 0;
    uint32_t generator = 0;
    uint32_t inputs[4] = {0, 0, 0, 0};
};

struct SubstancePackageGraph
{
    std::string name;
    std::vector<SubstancePackageInput> inputs;
    std::vector<SubstancePackageOutput> outputs;

    const SubstancePackageInput* FindInput(const std::string& inputName) const;
    const SubstancePackageOutput* FindOutput(uint32_t identifier) const;
};

struct SubstancePackage
{
    std::vector<SubstancePackageGraph> graphs;

    const SubstancePackageGraph* FindGraph(const std::string& graphName) const;
};

struct SubstanceLinkedInput
{
    uint32_t identifier = 0;
    std::string name;
    uint32_t type = 0;
    float defaultValue[4] = {0, 0, 0, 0};
    uint32_t baked = 0;
    uint32_t graph = 0;
};

struct SubstanceLinkedSource
{
    uint32_t generator = 0;
    uint32_t inputs[4] = {kSubstanceNoInput, kSubstanceNoInput, kSubstanceNoInput, kSubstanceNoInput};
    uint32_t graph = 0;
};

struct SubstanceLinkedOutput
{
    uint32_t identifier = 0;
    uint32_t format = 0;
    uint32_t graph = 0;
    SubstanceChannelLayout layout = {}; // entries' output fields are source indices
};

struct SubstanceLinkedData
{
    std::vector<SubstanceLinkedInput> inputs;
    std::vector<SubstanceLinkedSource> sources;
    std::vector<SubstanceLinkedOutput> outputs;
};

// False with the reason in error for anything but a whole, valid package (types, generators and
// the generators' input identifiers checked against the graph).
bool ReadSubstancePackage(const uint8_t* data, size_t size, SubstancePackage& package, std::string& error);
std::vector<uint8_t> WriteSubstancePackage(const SubstancePackage& package);

// The same for linked data (input and source indices checked).
bool ReadSubstanceLinkedData(const uint8_t* data, size_t size, SubstanceLinkedData& linked, std::string& error);
std::vector<uint8_t> WriteSubstanceLinkedData(const SubstanceLinkedData& linked);
