// SPDX-License-Identifier: MIT
#include "Solver.h"

#include "engine/GameEngine.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <memory>
#include <utility>

namespace tarvel {

namespace {

constexpr std::uint8_t kGap = kDeckSize;  // a cell's content: card number 0..47, or this
// A position's priority is its links times a weight less the moves made to
// reach it: a card joining its suit outweighs that many moves. A heavy weight
// runs greedily to a win on most deals; a light one looks wider, and wins
// most of the deals where the greedy search loses its way. The search tries
// them in turn, each with its share of the position limit.
constexpr std::array<std::int32_t, 2> kLinkWeights{20, 8};
constexpr std::size_t kKeyBytes = kDeckSize * 6 / 8;
constexpr std::size_t kChunkNodes = std::size_t{1} << 14;
constexpr std::uint32_t kNoParent = 0xFFFFFFFFu;

using TCells = std::array<std::uint8_t, kCellCount>;
using TKey = std::array<std::uint8_t, kKeyBytes>;

// A stored position: the cell of each card, six bits apiece, and how it was
// first reached. Gaps are not stored: they are the cells no card names.
struct TNode {
    TKey Key;
    std::uint32_t Parent;
    std::uint16_t Depth;
    std::uint8_t From;
    std::uint8_t To;
};

constexpr std::int32_t Rank(std::uint8_t card) {
    return card % kRankCount;
}

TCells CellsOf(const TBoard& board) {
    TCells cells{};
    for (std::size_t i = 0; i < cells.size(); ++i) {
        cells[i] = board[i].Empty ? kGap : static_cast<std::uint8_t>(CardIndex(board[i]));
    }
    return cells;
}

TBoard BoardOf(const TCells& cells) {
    TBoard board{};
    for (std::size_t i = 0; i < cells.size(); ++i) {
        if (cells[i] != kGap) {
            board[i]
                .SetSuit(static_cast<std::int16_t>(cells[i] / kRankCount))
                .SetRank(static_cast<std::int16_t>(cells[i] % kRankCount))
                .SetEmpty(false);
        }
    }
    return board;
}

std::int32_t LinksOf(const TCells& cells) {
    std::int32_t last = kCellCount - 1;
    while (cells[static_cast<std::size_t>(last)] == kGap) {
        --last;
    }
    std::uint8_t previous = cells[static_cast<std::size_t>(last)];
    std::int32_t links = 0;
    for (const std::uint8_t card : cells) {
        if (card != kGap) {
            links += (Rank(card) != 0 && card == previous + 1) ? 1 : 0;
            previous = card;
        }
    }
    return links;
}

TKey Pack(const TCells& cells) {
    std::array<std::uint8_t, kDeckSize> where{};
    for (std::size_t i = 0; i < cells.size(); ++i) {
        if (cells[i] != kGap) {
            where[cells[i]] = static_cast<std::uint8_t>(i);
        }
    }
    TKey key{};
    for (std::size_t card = 0; card < where.size(); card += 4) {
        const std::uint32_t bits = where[card] | (where[card + 1] << 6) | (where[card + 2] << 12) |
                                   (static_cast<std::uint32_t>(where[card + 3]) << 18);
        const std::size_t at = card / 4 * 3;
        key[at] = static_cast<std::uint8_t>(bits);
        key[at + 1] = static_cast<std::uint8_t>(bits >> 8);
        key[at + 2] = static_cast<std::uint8_t>(bits >> 16);
    }
    return key;
}

TCells Unpack(const TKey& key) {
    TCells cells;
    cells.fill(kGap);
    for (std::size_t card = 0; card < kDeckSize; card += 4) {
        const std::size_t at = card / 4 * 3;
        const std::uint32_t bits =
            key[at] | (key[at + 1] << 8) | (static_cast<std::uint32_t>(key[at + 2]) << 16);
        for (std::size_t k = 0; k < 4; ++k) {
            cells[(bits >> (6 * k)) & 63u] = static_cast<std::uint8_t>(card + k);
        }
    }
    return cells;
}

std::uint64_t Hash(const TKey& key) {
    std::uint64_t h = 0x9E3779B97F4A7C15ull;
    for (std::size_t i = 0; i + 8 <= key.size(); i += 8) {
        std::uint64_t word;
        std::memcpy(&word, key.data() + i, sizeof word);
        h = (h ^ word) * 0xBF58476D1CE4E5B9ull;
        h ^= h >> 31;
    }
    std::uint32_t tail;
    std::memcpy(&tail, key.data() + key.size() - sizeof tail, sizeof tail);
    h = (h ^ tail) * 0x94D049BB133111EBull;
    return h ^ (h >> 29);
}

// Calls visit(from, gap) for each move the engine's rule allows, gap by gap.
// Only the card after a gap's left neighbour (every ace after a queen) and
// the card before its right neighbour can fit, so only they are put to the
// rule.
template <typename TVisit>
void ForEachMove(const TCells& cells, const TBoard& board, TVisit&& visit) {
    std::array<std::int32_t, kDeckSize> where{};
    for (std::int32_t i = 0; i < kCellCount; ++i) {
        if (cells[static_cast<std::size_t>(i)] != kGap) {
            where[cells[static_cast<std::size_t>(i)]] = i;
        }
    }
    for (std::int32_t gap = 0; gap < kCellCount; ++gap) {
        if (cells[static_cast<std::size_t>(gap)] != kGap) {
            continue;
        }
        std::array<std::uint8_t, kSuitCount + 1> candidates{};
        std::size_t count = 0;
        const std::uint8_t left = cells[static_cast<std::size_t>(LeftNeighbour(gap))];
        const std::uint8_t right = cells[static_cast<std::size_t>(RightNeighbour(gap))];
        if (left != kGap) {
            if (Rank(left) == kRankCount - 1) {
                for (std::int32_t suit = 0; suit < kSuitCount; ++suit) {
                    candidates[count++] = static_cast<std::uint8_t>(suit * kRankCount);
                }
            } else {
                candidates[count++] = static_cast<std::uint8_t>(left + 1);
            }
        }
        if (right != kGap && Rank(right) != 0) {
            const auto card = static_cast<std::uint8_t>(right - 1);
            if (std::find(candidates.begin(), candidates.begin() + count, card) ==
                candidates.begin() + count) {
                candidates[count++] = card;
            }
        }
        for (std::size_t c = 0; c < count; ++c) {
            const std::int32_t from = where[candidates[c]];
            if (MoveAllowed(board, from, gap)) {
                visit(from, gap);
            }
        }
    }
}

struct TOpen {
    std::int32_t Priority;
    std::uint32_t Node;
};

// Highest priority first; among equals the older position.
bool Later(const TOpen& a, const TOpen& b) {
    return a.Priority != b.Priority ? a.Priority < b.Priority : a.Node > b.Node;
}

class TSearch {
public:
    TSearch(std::int32_t linkWeight, const TSolveLimits& limits, const TProgressHandler& progress,
            std::uint64_t positionsBefore)
        : LinkWeight(linkWeight), Limits(limits), Progress(progress), PositionsBefore(positionsBefore) {
        Slots.assign(std::size_t{1} << 16, 0);
    }

    TSolveResult Run(const TBoard& board) {
        TSolveResult result;
        const TCells start = CellsOf(board);
        if (IsWonLayout(board)) {
            result.Outcome = TDealOutcome::Won;
            result.Positions = result.HeldPositions = 1;
            return result;
        }
        Store(Pack(start), kNoParent, 0, 0, 0);
        Open.push_back({LinksOf(start) * LinkWeight, 0});
        std::uint32_t won = kNoParent;
        while (!Open.empty() && won == kNoParent && !Full) {
            std::pop_heap(Open.begin(), Open.end(), Later);
            const std::uint32_t index = Open.back().Node;
            Open.pop_back();
            won = Expand(index);
        }
        result.Positions = Count;
        result.HeldPositions = Count;
        result.MemoryBytes = PeakBytes;
        result.MemoryLimitReached = MemoryFull;
        if (won != kNoParent) {
            result.Outcome = TDealOutcome::Won;
            for (std::uint32_t at = won; Node(at).Parent != kNoParent; at = Node(at).Parent) {
                result.Line.push_back({Node(at).From, Node(at).To});
            }
            std::reverse(result.Line.begin(), result.Line.end());
        } else {
            result.Outcome = Full ? TDealOutcome::Undecided : TDealOutcome::Lost;
        }
        return result;
    }

private:
    // Adds the children of a stored position; returns a won child, if any.
    std::uint32_t Expand(std::uint32_t index) {
        TCells cells = Unpack(Node(index).Key);
        const std::uint16_t depth = Node(index).Depth;
        const auto childDepth = static_cast<std::uint16_t>(std::min(depth + 1, 0xFFFF));
        std::uint32_t won = kNoParent;
        ForEachMove(cells, BoardOf(cells), [&](std::int32_t from, std::int32_t gap) {
            if (won != kNoParent || Full) {
                return;
            }
            auto& source = cells[static_cast<std::size_t>(from)];
            auto& target = cells[static_cast<std::size_t>(gap)];
            std::swap(source, target);
            const std::int32_t links = LinksOf(cells);
            const TKey key = Pack(cells);
            std::swap(source, target);
            const std::uint32_t child = Store(key, index, childDepth, from, gap);
            if (child == kNoParent) {
                return;  // seen before, or a limit was reached
            }
            if (links == kWonLinks) {
                won = child;
                return;
            }
            BestLinks = std::max(BestLinks, links);
            Open.push_back({links * LinkWeight - childDepth, child});
            std::push_heap(Open.begin(), Open.end(), Later);
            Account();
        });
        return won;
    }

    // Stores a position not seen before and returns its index; kNoParent when
    // it was seen, or when a limit stops the search (Full is then set).
    std::uint32_t Store(const TKey& key, std::uint32_t parent, std::uint16_t depth, std::int32_t from,
                        std::int32_t to) {
        std::size_t mask = Slots.size() - 1;
        std::size_t slot = Hash(key) & mask;
        for (; Slots[slot] != 0; slot = (slot + 1) & mask) {
            if (Node(Slots[slot] - 1).Key == key) {
                return kNoParent;
            }
        }
        if (Count >= Limits.Positions) {
            Full = true;
            return kNoParent;
        }
        if (Count % kChunkNodes == 0) {
            if (Bytes() + kChunkNodes * sizeof(TNode) > Limits.MemoryBytes) {
                Full = MemoryFull = true;
                return kNoParent;
            }
            Chunks.push_back(std::make_unique<TNode[]>(kChunkNodes));
        }
        const auto index = static_cast<std::uint32_t>(Count++);
        Node(index) =
            TNode{key, parent, depth, static_cast<std::uint8_t>(from), static_cast<std::uint8_t>(to)};
        Slots[slot] = index + 1;
        if (Count * 2 > Slots.size()) {
            Grow();
        }
        Account();
        if (Progress && Count % (std::uint64_t{1} << 18) == 0) {
            Progress({PositionsBefore + Count, BestLinks});
        }
        return index;
    }

    void Grow() {
        if (Bytes() + Slots.size() * 2 * sizeof(std::uint32_t) > Limits.MemoryBytes) {
            Full = MemoryFull = true;
            return;
        }
        std::vector<std::uint32_t> bigger(Slots.size() * 2, 0);
        const std::size_t mask = bigger.size() - 1;
        for (const std::uint32_t entry : Slots) {
            if (entry != 0) {
                std::size_t slot = Hash(Node(entry - 1).Key) & mask;
                while (bigger[slot] != 0) {
                    slot = (slot + 1) & mask;
                }
                bigger[slot] = entry;
            }
        }
        Slots.swap(bigger);
    }

    std::uint64_t Bytes() const {
        return Chunks.size() * kChunkNodes * sizeof(TNode) + Slots.capacity() * sizeof(std::uint32_t) +
               Open.capacity() * sizeof(TOpen);
    }

    void Account() { PeakBytes = std::max(PeakBytes, Bytes()); }

    TNode& Node(std::uint32_t index) { return Chunks[index / kChunkNodes][index % kChunkNodes]; }

    const std::int32_t LinkWeight;
    const TSolveLimits& Limits;
    const TProgressHandler& Progress;
    const std::uint64_t PositionsBefore;
    std::vector<std::unique_ptr<TNode[]>> Chunks;
    std::vector<std::uint32_t> Slots;  // node index + 1, or 0 for an empty slot
    std::vector<TOpen> Open;           // a heap ordered by Later
    std::uint64_t Count = 0;
    std::uint64_t PeakBytes = 0;
    std::int32_t BestLinks = 0;
    bool Full = false;
    bool MemoryFull = false;
};

}  // namespace

std::vector<TMove> LegalMoves(const TBoard& board) {
    std::vector<TMove> moves;
    ForEachMove(CellsOf(board), board, [&](std::int32_t from, std::int32_t gap) {
        moves.push_back({from, gap});
    });
    return moves;
}

std::int32_t SuitLinks(const TBoard& board) {
    return LinksOf(CellsOf(board));
}

TSolveResult Solve(const TBoard& board, const TSolveLimits& limits, const TProgressHandler& progress) {
    TSolveResult total;
    for (std::size_t i = 0; i < kLinkWeights.size(); ++i) {
        TSolveLimits share = limits;
        share.Positions = (limits.Positions - total.Positions) / (kLinkWeights.size() - i);
        // The tables of one search are freed before the next begins.
        TSolveResult result = TSearch(kLinkWeights[i], share, progress, total.Positions).Run(board);
        result.Positions += total.Positions;
        result.MemoryBytes = std::max(result.MemoryBytes, total.MemoryBytes);
        result.HeldPositions = std::max(result.HeldPositions, total.HeldPositions);
        result.MemoryLimitReached = result.MemoryLimitReached || total.MemoryLimitReached;
        // A win is a win; a search that ran out of positions to expand has
        // seen them all, whatever its order.
        if (result.Outcome != TDealOutcome::Undecided) {
            return result;
        }
        total = std::move(result);
    }
    return total;
}

bool ReplayWins(const TBoard& board, std::span<const TMove> line) {
    if (line.empty()) {
        return IsWonLayout(board);
    }
    TGameEngine engine;
    engine.LoadLayout(board);
    TBoard expected = board;
    for (std::size_t i = 0; i < line.size(); ++i) {
        const TMove& move = line[i];
        if (move.From < 0 || move.From >= kCellCount || move.To < 0 || move.To >= kCellCount) {
            return false;
        }
        std::swap(expected[static_cast<std::size_t>(move.From)], expected[static_cast<std::size_t>(move.To)]);
        const TPlay source = engine.Click(TMouseButton::Left, move.From);
        const TPlay target = engine.Click(TMouseButton::Left, move.To);
        const bool won = source == TPlay::Won || target == TPlay::Won;
        if (won || engine.Cards() != expected) {
            // Only the last move may win, and only by the cards it was meant to move.
            return won && i + 1 == line.size() && engine.Cards() == expected;
        }
    }
    return false;
}

std::uint64_t BytesPerPosition() {
    // The node, its share of a hash table kept at most half full, and an entry
    // in the open list.
    return sizeof(TNode) + 2 * sizeof(std::uint32_t) + sizeof(TOpen);
}

}  // namespace tarvel
