/*
 * Reads single cells of a result as text or as a number; number goes through text, so a null cell
 * reads as 0 and a place outside the result throws.
 */
#include "server/store_db/store_db.h"

#include <charconv>
#include <stdexcept>

namespace quabon::server {

const std::string& SqlRows::text(std::size_t row, std::size_t column) const {
    static const std::string none;
    const auto& cell = rows.at(row).at(column);
    return cell ? *cell : none;
}

std::int64_t SqlRows::number(std::size_t row, std::size_t column) const {
    const std::string& cell = text(row, column);
    std::int64_t n = 0;
    // Parsing stops at the first character that is no digit, and n keeps its 0 when there is no
    // number at the front: "12ab" gives 12, "ab" gives 0.
    std::from_chars(cell.data(), cell.data() + cell.size(), n);
    return n;
}

}  // namespace quabon::server
