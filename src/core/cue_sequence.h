#pragma once
// A read-only view of cues in list order, over either a plain vector of cues (what the readers
// give and the tests build) or the window's list, which keeps its cues where they were put and
// only an order of places over them (so an insert into a million cues moves eight bytes an entry,
// not the entries). Readers of a list take this view and serve both alike.
//
// The view points at the container, not at its elements: it stays valid through changes of the
// list and as long as the container lives, so a table model or a text view may keep one.

#include <algorithm>
#include <compare>
#include <cstdint>
#include <initializer_list>
#include <cstddef>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/cue.h"

namespace ms {

class CueSequenceIterator;

class CueSequence {
public:
    using const_iterator = CueSequenceIterator;
    using iterator = CueSequenceIterator;
    using value_type = CUEARRAY;
    using size_type = size_t;

    // No cues.
    CueSequence() : cues_(&kNoCues) {}
    // Implicit: every function that reads a list takes a vector of cues as it is.
    CueSequence(const std::vector<CUEARRAY>& cues) : cues_(&cues) {}  // NOLINT(google-explicit-constructor)
    // Cues written out where they are read (tests, fixed lists); valid for that expression only,
    // which is all a parameter needs.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Winit-list-lifetime"
    CueSequence(std::initializer_list<CUEARRAY> cues) : listed_(cues.begin()), listedCount_(cues.size()) {}
#pragma GCC diagnostic pop
    explicit CueSequence(const std::vector<CUEARRAY*>& places) : places_(&places) {}

    size_t size() const
    {
        if (places_ != nullptr) return std::min(places_->size(), limit_);
        return std::min(cues_ != nullptr ? cues_->size() : listedCount_, limit_);
    }
    bool empty() const { return size() == 0; }
    const CUEARRAY& operator[](size_t i) const
    {
        if (places_ != nullptr) return *(*places_)[i];
        return cues_ != nullptr ? (*cues_)[i] : listed_[i];
    }
    const CUEARRAY& at(size_t i) const
    {
        if (i >= size()) throw std::out_of_range("cue " + std::to_string(i) + " of " + std::to_string(size()));
        return (*this)[i];
    }
    const CUEARRAY& front() const { return (*this)[0]; }
    const CUEARRAY& back() const { return (*this)[size() - 1]; }
    CueSequenceIterator begin() const;
    CueSequenceIterator end() const;

    // The first `count` cues (all of them when there are fewer).
    CueSequence First(size_t count) const
    {
        CueSequence first = *this;
        first.limit_ = std::min(limit_, count);
        return first;
    }
    // A copy of the cues in list order, for a caller that changes them.
    std::vector<CUEARRAY> ToVector() const;

private:
    static inline const std::vector<CUEARRAY> kNoCues;
    const std::vector<CUEARRAY>* cues_ = nullptr;
    const std::vector<CUEARRAY*>* places_ = nullptr;
    const CUEARRAY* listed_ = nullptr;
    size_t listedCount_ = 0;
    size_t limit_ = SIZE_MAX;
};

class CueSequenceIterator {
public:
    using iterator_category = std::random_access_iterator_tag;
    using value_type = CUEARRAY;
    using difference_type = std::ptrdiff_t;
    using pointer = const CUEARRAY*;
    using reference = const CUEARRAY&;

    CueSequenceIterator() = default;
    // Holds the view itself, not a pointer to it: an iterator of a temporary view stays valid.
    CueSequenceIterator(CueSequence cues, size_t at) : cues_(cues), at_(static_cast<difference_type>(at)) {}

    reference operator*() const { return cues_[static_cast<size_t>(at_)]; }
    pointer operator->() const { return &**this; }
    reference operator[](difference_type n) const { return cues_[static_cast<size_t>(at_ + n)]; }
    CueSequenceIterator& operator++() { ++at_; return *this; }
    CueSequenceIterator operator++(int) { CueSequenceIterator was = *this; ++at_; return was; }
    CueSequenceIterator& operator--() { --at_; return *this; }
    CueSequenceIterator operator--(int) { CueSequenceIterator was = *this; --at_; return was; }
    CueSequenceIterator& operator+=(difference_type n) { at_ += n; return *this; }
    CueSequenceIterator& operator-=(difference_type n) { at_ -= n; return *this; }
    friend CueSequenceIterator operator+(CueSequenceIterator it, difference_type n) { return it += n; }
    friend CueSequenceIterator operator+(difference_type n, CueSequenceIterator it) { return it += n; }
    friend CueSequenceIterator operator-(CueSequenceIterator it, difference_type n) { return it -= n; }
    friend difference_type operator-(CueSequenceIterator a, CueSequenceIterator b) { return a.at_ - b.at_; }
    friend bool operator==(CueSequenceIterator a, CueSequenceIterator b) { return a.at_ == b.at_; }
    friend std::strong_ordering operator<=>(CueSequenceIterator a, CueSequenceIterator b) { return a.at_ <=> b.at_; }

private:
    CueSequence cues_;
    difference_type at_ = 0;
};

inline CueSequenceIterator CueSequence::begin() const { return {*this, 0}; }
inline CueSequenceIterator CueSequence::end() const { return {*this, size()}; }
inline std::vector<CUEARRAY> CueSequence::ToVector() const { return {begin(), end()}; }

}  // namespace ms
