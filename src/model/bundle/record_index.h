#pragma once

#include <unordered_map>

#include "model/fwd.h"

namespace pellora {

/// The first record of a list for each id. It holds only while neither the list nor an id changes.
template <class T>
class IdIndex {
public:
    explicit IdIndex(const Records<T>& list) {
        first_.reserve(list.size());
        for (const auto& record : list) first_.try_emplace(id_text(record->_id), record.get());
    }

    T* find(const std::string& id) const {
        const auto found = first_.find(id);
        return found == first_.end() ? nullptr : found->second;
    }

private:
    static std::string id_text(const std::optional<std::string>& id) { return id.value_or(""); }

    std::unordered_map<std::string, T*> first_;
};

/// Of the lists that records refer to.
struct RecordIndex {
    IdIndex<PelloraMedia> medias;
    IdIndex<PelloraHotspot> hotspots;
    IdIndex<PelloraInput> inputs;
    IdIndex<PelloraEffect> effects;
    IdIndex<PelloraFile> files;
};

}  // namespace pellora
