#pragma once

#include "Platform/Base/JsonDocument.h"

#include <string>

namespace tavro::saga::test {

// A historical entry with every key, one element in each array, for tests to take apart.
inline platform::Json ValidHistoricalEntryJson() {
    return platform::Json::parse(R"({
      "schema_version": 1,
      "id": "history.ionian-revolt",
      "title": "Ionian Revolt",
      "entry_type": "event",
      "summary": "Greek cities of Ionia rose against Persian rule.",
      "aliases": ["Revolt of Ionia"],
      "scope": {"start_year": -498, "end_year": -492, "period_label": "Late Archaic", "regions": ["Ionia"]},
      "claims": [{"id": "revolt-start", "text": "Miletus led the rising.", "evidence_kind": "literary_source",
                  "citation_ids": ["herodotus"]}],
      "citations": [{"id": "herodotus", "kind": "book", "title": "Histories", "contributors": ["Herodotus"],
                     "publication": "Penguin Classics", "year": 2003, "locator": "5.28-5.38",
                     "identifier_type": "url", "identifier": "https://example.org/histories"}],
      "relationships": [{"entry_id": "civilization.persia", "relation": "opposed"}],
      "mechanic_links": ["knowledge.diplomacy"],
      "authorship": {"method": "editorial", "synthetic_test_data": false,
                     "contributors": [{"id": "ed-1", "name": "A. Editor", "role": "writer"}]},
      "review": {"state": "approved", "notes": "Checked.", "reviewer": {"id": "rv-1", "name": "B. Reviewer"},
                 "reviewed_on": "2026-01-05"},
      "license": {"spdx_id": "CC-BY-4.0", "rights_holder": "Tavro Saga", "attribution": "Tavro Saga authors"},
      "media": [{"id": "map-1", "kind": "map", "source_uri": "media/ionia.png", "alt_text": "Map of Ionia",
                 "license": {"spdx_id": "CC0-1.0", "rights_holder": "Tavro Saga", "attribution": "none"}}]
    })");
}

// A gameplay concept with every key.
inline platform::Json ValidGameplayConceptJson() {
    return platform::Json::parse(R"({
      "schema_version": 1,
      "id": "knowledge.supply",
      "title": "Supply",
      "category": "logistics",
      "status": "current",
      "summary": "Armies far from home need caravans.",
      "rules": ["A unit beyond its supply loses strength."],
      "controls": ["Right-click a caravan to set its route."],
      "tags": ["supply"],
      "related_concept_ids": ["knowledge.caravans"],
      "historical_entry_ids": ["history.royal-road"],
      "authorship": {"method": "design", "contributors": [{"id": "ds-1", "name": "C. Designer", "role": "rules"}]},
      "license": {"spdx_id": "CC-BY-4.0", "rights_holder": "Tavro Saga", "attribution": "Tavro Saga authors"}
    })");
}

inline std::string TextOf(const platform::Json& Document) {
    return Document.dump();
}

} // namespace tavro::saga::test
