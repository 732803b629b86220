#pragma once

#include <map>
#include <memory>

namespace quabon {

// A map whose Clone copies every value through the value's own copy, so a screen can work on a
// snapshot that later changes of the shared map do not reach. Entries enumerate in key order.
template <typename TKey, typename Tvalue>
class CloneableDictionary : public std::map<TKey, Tvalue> {
public:
    using std::map<TKey, Tvalue>::map;

    std::shared_ptr<CloneableDictionary> Clone() const {
        auto copy = std::make_shared<CloneableDictionary>();
        for (const auto& [key, value] : *this) copy->emplace(key, Tvalue(value));
        return copy;
    }
};

}  // namespace quabon
