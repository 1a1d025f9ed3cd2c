#include "core/HistoryHelper.h"

void HistoryHelper::Initialize(std::int32_t upperBoundHistoryArray) {
  MaxIndex = upperBoundHistoryArray < 0 ? 0 : upperBoundHistoryArray;
  First = 0;
  Last = 0;
  Current = 0;
}

bool HistoryHelper::UndoPossible() const {
  if (Last > First) return Current > First;
  if (Last < First) return Current > First || Current <= Last;
  return false;
}

void HistoryHelper::Undo() {
  if (!UndoPossible()) return;
  Current = Previous(Current);
  LoadFromHistory.Raise(Current);
}

bool HistoryHelper::RedoPossible() const {
  return Current != Last;
}

void HistoryHelper::Redo() {
  if (!RedoPossible()) return;
  Current = Next(Current);
  LoadFromHistory.Raise(Current);
}

bool HistoryHelper::Add(bool firstEntry) {
  if (firstEntry) {
    First = 0;
    Last = 0;
    Current = 0;
    StoreToHistory.Raise(0);
    return true;
  }
  bool different = false;
  CompareWithHistory.Raise(Current, different);
  if (!different) return false;
  Current = Next(Current);
  Last = Current;
  if (First == Current) First = Next(First);
  StoreToHistory.Raise(Current);
  return true;
}
