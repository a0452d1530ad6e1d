#pragma once
// Shared body of the list-package fuzz targets: the payload is parsed from an
// exact-size heap copy (a read past it is a heap overflow), the parsed map is
// built again and parses to the same number of entries.
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "tcp_msg_packet.h"

template <class Map, class Parse, class Build, class Release>
int FuzzListPackage(const uint8_t* data, size_t size, Parse parse, Build build, Release release) {
  if (size > 1 << 20) return 0;
  auto* copy = static_cast<uint8_t*>(std::malloc(size ? size : 1));
  if (size) std::memcpy(copy, data, size);
  Map map;
  const int parsed = parse(copy, static_cast<uint32_t>(size), &map);
  std::free(copy);
  if (parsed != static_cast<int>(map.size())) std::abort();
  if (size >= 2 && parsed > (data[0] | (data[1] << 8))) std::abort();
  CTCPMsgPacket packet;
  const uint32_t length = build(packet, &map);
  if (length == 0 || length != packet.GetBufferLength()) std::abort();
  Map again;
  if (parse(packet.GetBuffer(), length, &again) != parsed) std::abort();
  release(&again);
  release(&map);
  return 0;
}
