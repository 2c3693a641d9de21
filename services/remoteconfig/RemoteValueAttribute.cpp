/*
 * Keeps one list of marked members per class, filled by the Mark templates and read when an object
 * is bound.
 */
#include "services/remoteconfig/RemoteValueAttribute.h"

#include <unordered_map>

namespace API::RemoteConfig {

namespace {
std::unordered_map<std::type_index, std::vector<RemoteMember>>& Table() {
    // Built on first use, so marks made during another file's static initialisation find it ready.
    static std::unordered_map<std::type_index, std::vector<RemoteMember>> table;
    return table;
}
}  // namespace

const std::vector<RemoteMember>& RemoteValueAttribute::MembersOf(std::type_index type) {
    // A class without marks gets an empty list.
    return Table()[type];
}

void RemoteValueAttribute::Clear(std::type_index type) {
    Table().erase(type);
}

void RemoteValueAttribute::Add(std::type_index type, RemoteMember member) {
    std::vector<RemoteMember>& members = Table()[type];
    for (RemoteMember& m : members) {
        if (m.Key == member.Key && m.Type == member.Type && m.IsStatic == member.IsStatic) {
            m = std::move(member);  // marking the same member again replaces it
            return;
        }
    }
    members.push_back(std::move(member));
}

}  // namespace API::RemoteConfig
