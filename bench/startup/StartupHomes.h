#pragma once

#include <filesystem>

#include "CityHome.h"

namespace wandora {

// The data area of a city size shared by the start-up benchmarks, written on
// first use; removePreparedHomes() deletes them at the end of the run.
const std::filesystem::path& preparedHome(const bench::CitySize& size);
void removePreparedHomes();

// Prints the median of every content query timed by ListQueriesBenchmark.cpp.
void printListQueryMedians();

}  // namespace wandora
