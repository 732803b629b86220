#pragma once

#include <cstddef>
#include <map>
#include <memory>
#include <stdexcept>
#include <utility>
#include <vector>

namespace quabon {

// A map whose Clone copies every value through the value's own copy, so a screen can work on a
// snapshot that later changes of the shared map do not reach. Entries enumerate in the order they
// were first added: the leaderboard and the friends lists are shown in that order.
template <typename TKey, typename Tvalue>
class CloneableDictionary {
public:
    using value_type = std::pair<TKey, Tvalue>;
    using iterator = typename std::vector<value_type>::iterator;
    using const_iterator = typename std::vector<value_type>::const_iterator;

    CloneableDictionary() = default;
    CloneableDictionary(std::initializer_list<value_type> entries) {
        for (const auto& entry : entries) emplace(entry.first, entry.second);
    }

    iterator begin() { return entries_.begin(); }
    iterator end() { return entries_.end(); }
    const_iterator begin() const { return entries_.begin(); }
    const_iterator end() const { return entries_.end(); }
    std::size_t size() const { return entries_.size(); }
    bool empty() const { return entries_.empty(); }
    void clear() {
        entries_.clear();
        index_.clear();
    }

    iterator find(const TKey& key) {
        auto it = index_.find(key);
        return it == index_.end() ? entries_.end() : entries_.begin() + static_cast<std::ptrdiff_t>(it->second);
    }
    const_iterator find(const TKey& key) const {
        auto it = index_.find(key);
        return it == index_.end() ? entries_.end() : entries_.begin() + static_cast<std::ptrdiff_t>(it->second);
    }
    bool contains(const TKey& key) const { return index_.count(key) > 0; }
    std::size_t count(const TKey& key) const { return index_.count(key); }

    Tvalue& at(const TKey& key) {
        auto it = find(key);
        if (it == end()) throw std::out_of_range("CloneableDictionary: no such key");
        return it->second;
    }
    const Tvalue& at(const TKey& key) const {
        auto it = find(key);
        if (it == end()) throw std::out_of_range("CloneableDictionary: no such key");
        return it->second;
    }
    // A key already present keeps its place and its value, as with a map.
    std::pair<iterator, bool> emplace(const TKey& key, Tvalue value) {
        if (auto it = find(key); it != end()) return {it, false};
        index_.emplace(key, entries_.size());
        entries_.emplace_back(key, std::move(value));
        return {entries_.end() - 1, true};
    }
    Tvalue& operator[](const TKey& key) { return emplace(key, Tvalue{}).first->second; }
    // Replaces the value of a key in its place, or adds it at the end.
    void insert_or_assign(const TKey& key, Tvalue value) {
        auto [it, added] = emplace(key, value);
        if (!added) it->second = std::move(value);
    }
    std::size_t erase(const TKey& key) {
        auto it = index_.find(key);
        if (it == index_.end()) return 0;
        entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(it->second));
        index_.clear();
        for (std::size_t i = 0; i < entries_.size(); ++i) index_.emplace(entries_[i].first, i);
        return 1;
    }

    std::shared_ptr<CloneableDictionary> Clone() const {
        auto copy = std::make_shared<CloneableDictionary>();
        for (const auto& [key, value] : entries_) copy->emplace(key, Tvalue(value));
        return copy;
    }

    bool operator==(const CloneableDictionary& other) const { return entries_ == other.entries_; }

private:
    std::vector<value_type> entries_;
    std::map<TKey, std::size_t> index_;
};

}  // namespace quabon
