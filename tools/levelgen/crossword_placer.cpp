/*
 * Builds a crossword by randomised greedy search with restarts. PlaceCrossword makes a fresh
 * Attempt per try, which draws a word pool, lays a first word, keeps adding the best-scoring
 * crossing word and may end with an isolated bonus word. Nothing is undone within an attempt: a
 * step without a candidate, or a final grid that breaks a rule, drops the whole grid. Attempts
 * share one Rng, so a retry continues the random stream instead of repeating the last try.
 */
#include "tools/levelgen/crossword_placer.h"

#include <algorithm>

#include "tools/levelgen/rng.h"

namespace quabon::levelgen {

namespace {

struct Candidate {
    int word = -1;
    bool across = true;
    int x = 0, y = 0;
    int score = 0;
};

class Attempt {
public:
    Attempt(const PlacerRequest& request, Rng& rng) : request_(request), rng_(rng) {
        const int main = request.entries - (request.bonus ? 1 : 0);
        if (request.across >= 0) {
            across_quota_ = request.across;
            down_quota_ = request.entries - request.across;
        } else {
            // With the direction free, neither quota can run out: 12 entries with a bonus give 11
            // main words and quotas of 12 each.
            across_quota_ = down_quota_ = main + 1;
        }
        main_entries_ = main;
    }

    std::optional<std::vector<Placement>> Run() {
        ChoosePool();
        if (!PlaceFirst()) return std::nullopt;
        while (static_cast<int>(grid_.placements().size()) < main_entries_) {
            if (!PlaceNext()) return std::nullopt;
        }
        if (request_.bonus && !PlaceBonus()) return std::nullopt;
        if (!SizeAccepted()) return std::nullopt;
        return grid_.Normalized();
    }

private:
    // Leaves first_word out so that it is not placed a second time, and cuts after the shuffle so
    // that attempts try different words. used_ is indexed like pool_, so pool_ must keep its order
    // from here on.
    void ChoosePool() {
        std::vector<std::string> others;
        for (const std::string& w : request_.words) {
            if (w != request_.first_word) others.push_back(w);
        }
        rng_.Shuffle(others);
        if (static_cast<int>(others.size()) > request_.pool_size) others.resize(request_.pool_size);
        pool_ = std::move(others);
        used_.assign(pool_.size(), false);
    }

    bool Allowed(bool across) const { return across ? across_used_ < across_quota_ : down_used_ < down_quota_; }

    void Put(const std::string& word, bool across, int x, int y) {
        grid_.Place(word, across, x, y);
        (across ? across_used_ : down_used_)++;
    }

    bool PlaceFirst() {
        std::string first = request_.first_word;
        if (first.empty()) {
            size_t longest = 0;
            // The pool is already shuffled, so keeping the earliest of the longest words still
            // varies the choice between attempts.
            for (size_t i = 0; i < pool_.size(); ++i) {
                if (pool_[i].size() > pool_[longest].size()) longest = i;
            }
            if (pool_.empty()) return false;
            first = pool_[longest];
            used_[longest] = true;
        }
        // The quotas override the coin toss: with across set to 0, the first word goes down.
        bool across = rng_.Below(2) == 0;
        if (!Allowed(across)) across = !across;
        if (!Allowed(across)) return false;
        Put(first, across, PlacedGrid::kOrigin - static_cast<int>(first.size()) / 2, PlacedGrid::kOrigin);
        return true;
    }

    // Scores one dimension's change against its aim: minus 10 for each new cell beyond it, plus 2
    // for each new cell up to it. With an aim of 9, growing from 8 to 11 gives -20 + 2 = -18.
    static int Growth(int before, int after, int aim) {
        const int over = std::max(0, after - aim) - std::max(0, before - aim);
        const int under = std::min(after, aim) - std::min(before, aim);
        return -10 * over + 2 * under;
    }

    // Grid size once a word of `length` is added at (x, y).
    std::pair<int, int> SizeWith(int length, bool across, int x, int y) const {
        const int cols = std::max(grid_.max_x(), across ? x + length - 1 : x) - std::min(grid_.min_x(), x) + 1;
        const int rows = std::max(grid_.max_y(), across ? y : y + length - 1) - std::min(grid_.min_y(), y) + 1;
        return {cols, rows};
    }

    int GrowthScore(int cols, int rows) const {
        return Growth(grid_.width(), cols, request_.aim_cols) + Growth(grid_.height(), rows, request_.aim_rows);
    }

    bool Take(const Candidate& best) {
        // The word index stays -1 when no position qualified; returning false then ends the
        // attempt.
        if (best.word < 0) return false;
        used_[best.word] = true;
        Put(pool_[best.word], best.across, best.x, best.y);
        return true;
    }

    bool PlaceNext() {
        const int need_across = across_quota_ - across_used_;
        const int need_down = down_quota_ - down_used_;
        Candidate best;
        int best_score = -1000000;
        for (size_t w = 0; w < pool_.size(); ++w) {
            if (used_[w]) continue;
            const std::string& word = pool_[w];
            const int length = static_cast<int>(word.size());
            for (int i = 0; i < length; ++i) {
                for (auto [cx, cy] : grid_.CellsWith(word[i])) {
                    for (bool across : {true, false}) {
                        if (!Allowed(across)) continue;
                        // Steps back so that letter i lands on the matching cell: for i = 2 and a
                        // cell in column 10, an across word starts in column 8.
                        const int x = across ? cx - i : cx;
                        const int y = across ? cy : cy - i;
                        const int crossings = grid_.Crossings(word, across, x, y);
                        if (crossings < 0) continue;
                        const auto [cols, rows] = SizeWith(length, across, x, y);
                        // The grid never shrinks, so an oversized one can be refused at once,
                        // while the minimum size has to wait for SizeAccepted.
                        if (cols > request_.max_cols || rows > request_.max_rows) continue;
                        // One more crossing outweighs the random part: a five-letter word starts
                        // from 17 with one crossing and from 29 with two, before a random amount
                        // below 10.
                        int score = 12 * crossings + length + rng_.Below(10);
                        score += GrowthScore(cols, rows);
                        // Favours the direction with more quota left, so that neither is left
                        // until the end. With free directions the quotas are equal, and this evens
                        // out across and down.
                        if ((across ? need_across : need_down) > (across ? need_down : need_across)) score += 5;
                        if (score > best_score) {
                            best_score = score;
                            best = {static_cast<int>(w), across, x, y, score};
                        }
                    }
                }
            }
        }
        return Take(best);
    }

    bool PlaceBonus() {
        // A fixed across count leaves one quota slot after the main words, so the bonus has a
        // single possible direction; otherwise both are tried.
        std::vector<bool> directions;
        if (Allowed(true)) directions.push_back(true);
        if (Allowed(false)) directions.push_back(false);
        std::vector<size_t> order;
        for (size_t w = 0; w < pool_.size(); ++w) {
            if (!used_[w]) order.push_back(w);
        }
        rng_.Shuffle(order);
        // The stable sort keeps the shuffled order among equal lengths, so the six words kept are
        // the shortest, with ties broken at random.
        std::stable_sort(order.begin(), order.end(),
                         [&](size_t a, size_t b) { return pool_[a].size() < pool_[b].size(); });
        if (order.size() > 6) order.resize(6);
        Candidate best;
        int best_score = -1000000;
        for (size_t w : order) {
            const std::string& word = pool_[w];
            const int length = static_cast<int>(word.size());
            for (bool across : directions) {
                // The scan reaches just past the grid on each side: a four-letter across word
                // starting at min_x - 5 ends at min_x - 2, leaving one empty column between.
                for (int y = grid_.min_y() - length - 1; y <= grid_.max_y() + 2; ++y) {
                    for (int x = grid_.min_x() - length - 1; x <= grid_.max_x() + 2; ++x) {
                        if (!grid_.FitsIsolated(word, across, x, y)) continue;
                        const auto [cols, rows] = SizeWith(length, across, x, y);
                        if (cols > request_.max_cols || rows > request_.max_rows) continue;
                        int score = rng_.Below(8);
                        score += GrowthScore(cols, rows);
                        // A grid still below the minimum will fail SizeAccepted, so the penalty
                        // steers toward positions that stretch it far enough.
                        if (cols < request_.min_cols || rows < request_.min_rows) score -= 50;
                        if (score > best_score) {
                            best_score = score;
                            best = {static_cast<int>(w), across, x, y, score};
                        }
                    }
                }
            }
        }
        return Take(best);
    }

    bool SizeAccepted() const {
        const int cols = grid_.width();
        const int rows = grid_.height();
        if (cols < request_.min_cols || cols > request_.max_cols) return false;
        if (rows < request_.min_rows || rows > request_.max_rows) return false;
        if (request_.across >= 0 && across_used_ != request_.across) return false;
        for (const Placement& p : grid_.placements()) {
            // Placements still carry the working coordinates around kOrigin here, so start limits
            // are measured from the grid's own left and top edges.
            if (p.x - grid_.min_x() > request_.max_start_col || p.y - grid_.min_y() > request_.max_start_row) {
                return false;
            }
        }
        return !request_.accept_size || request_.accept_size(cols, rows);
    }

    const PlacerRequest& request_;
    Rng& rng_;
    PlacedGrid grid_;
    std::vector<std::string> pool_;
    std::vector<bool> used_;
    int main_entries_ = 0;
    int across_quota_ = 0, down_quota_ = 0;
    int across_used_ = 0, down_used_ = 0;
};

}  // namespace

std::optional<std::vector<Placement>> PlaceCrossword(const PlacerRequest& request, uint64_t seed) {
    // A bonus needs at least one main word to stand apart from, hence the minimum of two entries.
    if (request.entries < 1 || (request.bonus && request.entries < 2)) return std::nullopt;
    Rng rng(seed);
    for (int attempt = 0; attempt < request.attempts; ++attempt) {
        Attempt run(request, rng);
        if (auto placed = run.Run()) return placed;
    }
    return std::nullopt;
}

}  // namespace quabon::levelgen
