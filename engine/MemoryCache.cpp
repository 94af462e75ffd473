/*
 * Stores fixed-size items under 64-bit keys in two block streams. Each record, a key followed by
 * the item, is appended at slot count_ and never moves, while a second stream holds 12-byte (key,
 * slot) entries kept sorted by key. Search binary-searches those entries, and Find and Add build
 * on its position. Add opens a gap for the new entry with MoveBlock. Grow enlarges both streams
 * before anything is written, so a failed resize leaves count_ and the contents unchanged.
 */
#include "engine/MemoryCache.h"

#include "streams/MoveBlock.h"

#include <climits>
#include <cstring>
#include <stdexcept>

namespace qm {

namespace {

int32_t CheckedItemSize(int32_t itemSize) {
  // The upper bound keeps the record size, the item plus its 8-byte key, within int32_t.
  if (itemSize < 0 || itemSize > INT32_MAX - TMemoryCache::kKeySize)
    throw std::invalid_argument("TMemoryCache: bad item size");
  return itemSize;
}

}  // namespace

int32_t TMemoryCache::BlockSizeFor(int32_t entrySize) {
  if (entrySize >= kBlockTarget) return entrySize;
  // For a 20-byte record: 16384 / 20 = 819 records, giving a 16380-byte block.
  return kBlockTarget / entrySize * entrySize;
}

TMemoryCache::TMemoryCache(int32_t itemSize)
    : itemSize_(CheckedItemSize(itemSize)),
      recordSize_(itemSize + kKeySize),
      recordsPerBlock_(BlockSizeFor(recordSize_) / recordSize_),
      data_(BlockSizeFor(recordSize_)),
      index_(BlockSizeFor(kEntrySize)) {}

// Entries and records never straddle blocks, so each is addressed in place
// from its block's start.
char* TMemoryCache::EntryAddress(int32_t entry) const {
  return index_.Block(static_cast<size_t>(entry / kEntriesPerBlock)) + (entry % kEntriesPerBlock) * kEntrySize;
}

char* TMemoryCache::RecordAddress(int32_t slot) const {
  return data_.Block(static_cast<size_t>(slot / recordsPerBlock_)) + int64_t{slot % recordsPerBlock_} * recordSize_;
}

int64_t TMemoryCache::KeyAt(int32_t entry) const {
  int64_t key;
  std::memcpy(&key, EntryAddress(entry), sizeof key);
  return key;
}

int32_t TMemoryCache::SlotAt(int32_t entry) const {
  int32_t slot;
  std::memcpy(&slot, EntryAddress(entry) + kKeySize, sizeof slot);
  return slot;
}

void* TMemoryCache::ItemOfEntry(int32_t entry) const { return RecordAddress(SlotAt(entry)) + kKeySize; }

void TMemoryCache::WriteEntry(int32_t entry, int64_t key, int32_t slot) {
  char* at = EntryAddress(entry);
  std::memcpy(at, &key, sizeof key);
  std::memcpy(at + kKeySize, &slot, sizeof slot);
}

// Halve the range [lo, hi] without ever stepping past mid, then settle the
// last one or two entries; an absent key answers its insertion position.
TMemoryCache::SearchResult TMemoryCache::Search(int64_t key) const {
  if (count_ == 0) return {0, false};
  int32_t lo = 0;
  int32_t hi = count_ - 1;
  for (;;) {
    const int32_t mid = lo + (hi - lo) / 2;
    // The loop stops once lo and hi are equal or adjacent. For keys 10, 20, 30 and key 25: mid 1
    // moves lo to 1, then mid equals lo, and the tail returns position 2.
    if (mid == lo) break;
    const int64_t atMid = KeyAt(mid);
    if (atMid == key) return {mid, true};
    if (atMid < key)
      lo = mid;
    else
      hi = mid;
  }
  const int64_t atLo = KeyAt(lo);
  if (atLo == key) return {lo, true};
  // The key at lo can exceed the key only when lo is still 0, so 0 is then its insertion position.
  if (atLo > key) return {lo, false};
  if (hi == lo) return {hi + 1, false};
  const int64_t atHi = KeyAt(hi);
  if (atHi == key) return {hi, true};
  return {atHi < key ? hi + 1 : hi, false};
}

void* TMemoryCache::Find(int mode, int64_t key) const {
  const SearchResult found = Search(key);
  if (found.present) return ItemOfEntry(found.position);
  int32_t entry = -1;
  // The insertion position is the first entry after the key, so the entry before it is the last
  // one below the key.
  if (mode == fmPrevious) entry = found.position - 1;
  if (mode == fmNext) entry = found.position;
  if (entry < 0 || entry >= count_) return nullptr;
  return ItemOfEntry(entry);
}

// Room for one more record and entry; on failure both stores keep their
// former sizes.
void TMemoryCache::Grow() {
  const int64_t dataSize = data_.GetStreamSize();
  // Data grows first, so an index failure can shrink it back to its former size.
  data_.SetStreamSize(int64_t{count_ + 1} * recordSize_);
  try {
    index_.SetStreamSize(int64_t{count_ + 1} * kEntrySize);
  } catch (...) {
    data_.SetStreamSize(dataSize);
    throw;
  }
}

void* TMemoryCache::Add(int64_t key) {
  const SearchResult found = Search(key);
  if (found.present) return ItemOfEntry(found.position);
  // The new slot count_ must still fit in int32_t once count_ is incremented.
  if (count_ == INT32_MAX) throw EStreamError("Error setting stream size");
  Grow();
  const int32_t p = found.position;
  if (p < count_)
    MoveBlock(index_, int64_t{p} * kEntrySize, int64_t{p + 1} * kEntrySize, int64_t{count_ - p} * kEntrySize);
  WriteEntry(p, key, count_);
  char* record = RecordAddress(count_);
  // Each record keeps its own key in front of the item.
  std::memcpy(record, &key, sizeof key);
  ++count_;
  return record + kKeySize;
}

void TMemoryCache::Clear() {
  data_.Clear();
  index_.Clear();
  count_ = 0;
}

}  // namespace qm
