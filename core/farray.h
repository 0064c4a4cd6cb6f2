#pragma once
// Allocatable arrays with lower bound 1, one or two extents, first index
// fastest, as the record's arrays are laid out: a(i) or a(i, j).
//
// Copying an array copies its contents. Only shareWith() makes two handles see
// the same storage (the smooth-model record's view of the sounding's data);
// allocate() on either handle gives that handle new storage and leaves the
// other with the old one until the next share.

#include <algorithm>
#include <cassert>
#include <memory>
#include <vector>

template <typename T>
class FArray {
 public:
  FArray() = default;
  FArray(const FArray& o) { copyFrom(o); }
  FArray& operator=(const FArray& o) {
    if (this != &o) copyFrom(o);
    return *this;
  }
  FArray(FArray&&) noexcept = default;
  FArray& operator=(FArray&&) noexcept = default;

  // Frees, then allocates n1 x n2 zeroed elements; a negative extent counts as 0.
  // Returns 0, or a non-zero status when the storage cannot be had.
  int allocate(long n1, long n2 = 1) {
    deallocate();
    if (n1 < 0) n1 = 0;
    if (n2 < 0) n2 = 0;
    try {
      store_ =
          std::make_shared<std::vector<T>>(static_cast<std::size_t>(n1) * static_cast<std::size_t>(n2), T{});
    } catch (...) {
      store_.reset();
      return 1;
    }
    n1_ = static_cast<int>(n1);
    n2_ = static_cast<int>(n2);
    allocated_ = true;
    return 0;
  }
  void deallocate() {
    store_.reset();
    n1_ = n2_ = 0;
    allocated_ = false;
  }
  // This handle sees o's storage (no contents copied).
  void shareWith(const FArray& o) {
    store_ = o.store_;
    n1_ = o.n1_;
    n2_ = o.n2_;
    allocated_ = o.allocated_;
  }
  bool sharesStorageWith(const FArray& o) const { return store_ && store_ == o.store_; }

  bool allocated() const { return allocated_; }
  int extent1() const { return n1_; }
  int extent2() const { return n2_; }
  int size() const { return n1_ * n2_; }
  bool empty() const { return size() == 0; }

  T& operator()(int i) {
    assert(i >= 1 && i <= size());
    return (*store_)[static_cast<std::size_t>(i - 1)];
  }
  const T& operator()(int i) const {
    assert(i >= 1 && i <= size());
    return (*store_)[static_cast<std::size_t>(i - 1)];
  }
  T& operator()(int i, int j) {
    assert(i >= 1 && i <= n1_ && j >= 1 && j <= n2_);
    return (*store_)[static_cast<std::size_t>(i - 1) + static_cast<std::size_t>(j - 1) * n1_];
  }
  const T& operator()(int i, int j) const {
    assert(i >= 1 && i <= n1_ && j >= 1 && j <= n2_);
    return (*store_)[static_cast<std::size_t>(i - 1) + static_cast<std::size_t>(j - 1) * n1_];
  }
  // Raw storage, element (1) or (1,1) first; nullptr when empty.
  T* data() { return store_ && !store_->empty() ? store_->data() : nullptr; }
  const T* data() const { return store_ && !store_->empty() ? store_->data() : nullptr; }
  void fill(const T& v) {
    if (store_) std::fill(store_->begin(), store_->end(), v);
  }

 private:
  void copyFrom(const FArray& o) {
    store_ = o.store_ ? std::make_shared<std::vector<T>>(*o.store_) : nullptr;
    n1_ = o.n1_;
    n2_ = o.n2_;
    allocated_ = o.allocated_;
  }
  std::shared_ptr<std::vector<T>> store_;
  int n1_ = 0;
  int n2_ = 0;
  bool allocated_ = false;
};
