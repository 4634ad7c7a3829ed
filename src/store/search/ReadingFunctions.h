#pragma once

namespace wandora {

// The SQL functions behind the reading index, on every SQLite connection the
// process opens from now on (safe to call many times, from any thread):
//  - wandora_reading(name, tag): the words the index keeps for a hotspot
//    (HanReadings::indexWords of both texts; NULL texts give none);
//  - wandora_reads_as(name, tag, reading): 1 when a word of either text
//    begins with reading, else 0.
void registerReadingFunctions();

}  // namespace wandora
