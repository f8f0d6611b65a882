#pragma once
// Rod lengths to and from plain vectors, for tables of cases.

#include <RodDisplay/components/U_DisplayRodPattern.h>

#include <cstdint>
#include <vector>

RodDisplay::TRodLengths ToLengths(const std::vector<int32_t>& values);
std::vector<int32_t> Values(const RodDisplay::TRodLengths& lengths);
