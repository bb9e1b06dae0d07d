#include "host/description.h"

#include <stdexcept>
#include <unordered_set>

namespace host {

Contact person(std::string userName, std::string nickName, std::string alias, std::string headImageUrl,
               std::string remark) {
    return {std::move(userName), std::move(nickName), std::move(alias), std::move(headImageUrl), {},
            std::move(remark)};
}

Contact group(std::string userName, std::string name, std::vector<std::string> members) {
    return {std::move(userName), std::move(name), {}, {}, std::move(members), {}};
}

Contact officialAccount(std::string userName, std::string name) {
    return {std::move(userName), std::move(name), {}, {}, {}, {}};
}

Description standardDescription() {
    Description d;
    d.account = person("wxid_lin01", "林小舟", "linxz", "https://img.example.com/head/lin01/132");
    d.contacts = {
        person("wxid_chen02", "陈一鸣", "chenym", "https://img.example.com/head/chen02/132"),
        person("wxid_zhao03", "赵雪", "", "https://img.example.com/head/zhao03/132", "小雪"),
        person("wxid_wu04", "Wu Hao"),
        group("20431@chatroom", "周末爬山群", {"wxid_lin01", "wxid_chen02", "wxid_zhao03"}),
        group("58812@chatroom", "家人", {"wxid_lin01", "wxid_wu04"}),
        officialAccount("gh_weather01", "天气早知道"),
    };
    return d;
}

void validate(const Description& description) {
    std::unordered_set<std::string> known;
    auto admit = [&](const Contact& c) {
        if (c.userName.empty()) throw std::invalid_argument("a contact has no user name");
        if (!known.insert(c.userName).second)
            throw std::invalid_argument("user name used twice: " + c.userName);
        if (!c.members.empty() && !c.isGroup())
            throw std::invalid_argument("contact " + c.userName +
                                        " has members but its name lacks \"@chatroom\"");
    };
    if (description.account.isGroup() || description.account.isOfficialAccount())
        throw std::invalid_argument("the account " + description.account.userName + " must be a person");
    admit(description.account);
    for (const Contact& c : description.contacts) admit(c);
    for (const Contact& c : description.contacts)
        for (const std::string& member : c.members)
            if (!known.contains(member))
                throw std::invalid_argument("group " + c.userName + " has an unknown member: " + member);
}

}  // namespace host
