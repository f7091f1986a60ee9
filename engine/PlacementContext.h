#pragma once
// Shared by the placement files: one question with the table it is asked about, and the small
// predicates the rules are made of. Not part of the engine's interface.

#include <optional>
#include <string_view>

#include "engine/Placement.h"

namespace kst::placement {

struct Context {
    Context(const PlacementQuery& query, const PileGroups& p, const RuleTable& r, const PlacementCounters& n)
        : q(query), piles(p), rules(r), counters(n)
    {
    }

    const PlacementQuery& q;
    const PileGroups& piles;
    const RuleTable& rules;
    const PlacementCounters& counters;

    // ---- the cards ----
    int card() const { return q.card; }
    int top() const { return q.target; }
    bool targetEmpty() const { return q.target <= 0; }
    int cardRank() const { return rank(q.card); }
    int topRank() const { return rank(q.target); }
    bool sameSuit() const { return rules.suitOf(q.card) == rules.suitOf(q.target); }
    bool sameColour() const { return rules.isRedCard(q.card) == rules.isRedCard(q.target); }

    // ---- the piles ----
    const Pile& targetPile() const;
    const Pile& foundations(int index) const; // an empty pile outside 0..15
    const Pile& tableau(int index) const;     // an empty pile outside 0..27
    int stockCount() const { return piles.stock().size(); }
    int wasteCount() const { return piles.waste().size(); }
    int foundationsInUse() const;
    int tableausInUse() const;

    // ---- where the card comes from, found once when a rule asks ----
    const CardPlace& source() const;
    bool fromTableau() const { return source().pile.group == PileGroup::Tableau; }
    bool fromReserve() const { return source().pile.group == PileGroup::Reserve; }
    bool fromWaste() const { return source().pile == WastePile; }
    // The 0-based tableau pile the card comes from; -1 when it lies elsewhere.
    int sourceTableau() const { return fromTableau() ? source().pile.index : -1; }

private:
    mutable std::optional<CardPlace> m_source;
};

// Bottom card of a pile; 0 for the empty pile.
int bottomCard(const Pile& pile);
bool holdsCard(const Pile& pile); // the top element is a card, not an empty slot

// ---- rule families ----
// The empty-pile rule and the balanced starts.
bool emptyPileAccepts(const Context& c);
// The direction rule on a non-empty target.
bool directionAccepts(const Context& c);
// A build code with a complete rule of its own; nullopt when the code has none.
std::optional<bool> completeRule(const Context& c);

} // namespace kst::placement
