#pragma once
// Undo/redo bookkeeping of one tool: a ring of snapshot slots 0 to MaxIndex of which it keeps
// only the indices. The owner keeps the snapshots themselves and answers three events: store
// the present state into a slot, restore it from a slot, and say whether it differs from one.
//
// Use: Initialize with the upper bound of the owner's snapshot array; Add(true) once the
// owner's state is final (stores slot 0); Add(false) after every finished change; Undo and
// Redo on request. A full ring of MaxIndex + 1 slots allows MaxIndex undo steps; when it is
// full, each new snapshot gives up the oldest.

#include <cstdint>

#include "platform/Event.h"

class HistoryHelper {
 public:
  // The owner copies its present state into slot Index.
  platform::Event<std::int32_t> StoreToHistory;
  // The owner sets its state from slot Index (and redraws).
  platform::Event<std::int32_t> LoadFromHistory;
  // The owner sets Different to true when its present state differs from slot Index.
  // Different is false when raised, so an owner that does not answer counts as unchanged.
  platform::Event<std::int32_t, bool&> CompareWithHistory;

  // Starts an empty ring over slots 0 to upperBoundHistoryArray (a negative bound counts as 0,
  // one slot). Raises nothing and stores nothing.
  void Initialize(std::int32_t upperBoundHistoryArray);

  bool UndoPossible() const;
  // One slot back, when possible, and LoadFromHistory of that slot.
  void Undo();
  bool RedoPossible() const;
  // One slot forward, when possible, and LoadFromHistory of that slot.
  void Redo();

  // firstEntry: forgets everything and stores slot 0. Otherwise stores a new snapshot after
  // the current one, only when the owner reports a difference from it, and drops any redo
  // steps. Returns whether a snapshot was stored.
  bool Add(bool firstEntry);

 private:
  std::int32_t Next(std::int32_t index) const { return index >= MaxIndex ? 0 : index + 1; }
  std::int32_t Previous(std::int32_t index) const { return index <= 0 ? MaxIndex : index - 1; }

  std::int32_t MaxIndex = 0;
  std::int32_t First = 0;
  std::int32_t Last = 0;
  std::int32_t Current = 0;
};
