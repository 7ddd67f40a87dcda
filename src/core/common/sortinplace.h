#pragma once

#include <algorithm>
#include <cstddef>
#include <vector>

namespace moratix {

// Sorts by key, stably, only the items inSort picks, each into one of the places those
// items held: the others keep their places, as the empty and half-filled rows of a grid keep
// the rows they were typed in. True when an item changed place.
template <typename T, typename InSort, typename Key>
bool stableSortInPlace(std::vector<T> &items, InSort inSort, Key key)
{
    std::vector<std::size_t> places;
    for (std::size_t i = 0; i < items.size(); ++i)
        if (inSort(items[i]))
            places.push_back(i);
    std::vector<std::size_t> order = places;
    std::stable_sort(order.begin(), order.end(),
                     [&](std::size_t a, std::size_t b) { return key(items[a]) < key(items[b]); });
    if (order == places)
        return false;
    std::vector<T> sorted;
    sorted.reserve(order.size());
    for (std::size_t i : order)
        sorted.push_back(items[i]);
    for (std::size_t k = 0; k < places.size(); ++k)
        items[places[k]] = std::move(sorted[k]);
    return true;
}

} // namespace moratix
