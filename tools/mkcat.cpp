// Turns the starter catalogue, a table kept under review as text, into the SQL that mkdb runs
// into the shipped database:
//   mkcat <catalogue.tsv> <output.sql>
// The table has one row per product, its columns separated by tabs: group, subgroup (empty
// puts the product into the group itself), product name, kcal, Б, Ж, У per 100 g with at
// most one decimal after a point (the product editor keeps no more), and the household
// measures as "name=grams" joined by ";". Lines starting with "#" and empty lines are left
// out; the first other line is the header. Groups and subgroups stand in the order of their
// first row, and keys follow the order of the table. Every product gets the "100г" measure
// first, then its own measures with the kcal that the measures dialog would store for their
// grams: grams x kcal / 100, rounded half away from zero to one decimal.
#include <charconv>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace {

const char *const kHeader = "группа\tподгруппа\tпродукт\tккал\tБ\tЖ\tУ\tмеры";

struct Group {
    int id;
    std::string name;
    int order;
    int parent;
};

struct Measure {
    std::string name;
    int grams;
};

struct Product {
    std::string name;
    std::string kkal, bel, zir, ugl; // as written in the table, already checked
    double kkalValue;
    int group;
    std::vector<Measure> measures;
};

std::vector<std::string> Split(const std::string &text, char separator)
{
    std::vector<std::string> parts;
    std::string::size_type start = 0;
    for (;;) {
        const auto end = text.find(separator, start);
        parts.push_back(text.substr(start, end == std::string::npos ? end : end - start));
        if (end == std::string::npos)
            return parts;
        start = end + 1;
    }
}

std::string Trim(const std::string &text)
{
    const auto first = text.find_first_not_of(" \t\r");
    if (first == std::string::npos)
        return {};
    return text.substr(first, text.find_last_not_of(" \t\r") - first + 1);
}

// Digits with at most one decimal after a point, nothing else.
bool ReadAmount(const std::string &text, double &value)
{
    const auto point = text.find('.');
    const std::string whole = text.substr(0, point);
    const std::string fraction = point == std::string::npos ? "" : text.substr(point + 1);
    const auto digits = [](const std::string &s) {
        return s.find_first_not_of("0123456789") == std::string::npos;
    };
    if (whole.empty() || !digits(whole) || !digits(fraction) || fraction.size() > 1 ||
        (point != std::string::npos && fraction.empty()))
        return false;
    return std::from_chars(text.data(), text.data() + text.size(), value).ec == std::errc();
}

bool ReadGrams(const std::string &text, int &grams)
{
    const char *end = text.data() + text.size();
    const auto [at, ec] = std::from_chars(text.data(), end, grams);
    return !text.empty() && ec == std::errc() && at == end && grams >= 0;
}

std::string Quoted(const std::string &text)
{
    std::string out = "'";
    for (const char c : text) {
        out += c;
        if (c == '\'')
            out += '\'';
    }
    return out + "'";
}

// What the measures dialog stores for a measure of `grams`: the kcal field shows the product
// of grams and kcal per gram with one decimal, and the field's text is what gets stored.
std::string MeasureKcalText(int grams, double kkal)
{
    const double kcal = grams * kkal / 100;
    char text[64];
    std::snprintf(text, sizeof text, "%.1f", std::round(kcal * 10.0) / 10.0);
    return text;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s <catalogue.tsv> <output.sql>\n", argv[0]);
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "mkcat: cannot read %s\n", argv[1]);
        return 1;
    }

    std::vector<Group> groups;
    std::map<std::pair<int, std::string>, int> groupIds; // (parent, name) -> id
    std::map<int, int> childCount;                       // parent -> children so far
    const auto groupId = [&](int parent, const std::string &name) {
        const auto found = groupIds.find({parent, name});
        if (found != groupIds.end())
            return found->second;
        const int id = static_cast<int>(groups.size()) + 1;
        groups.push_back({id, name, childCount[parent]++, parent});
        groupIds[{parent, name}] = id;
        return id;
    };

    std::vector<Product> products;
    int errors = 0;
    const auto fail = [&](int line, const std::string &message) {
        std::fprintf(stderr, "%s:%d: %s\n", argv[1], line, message.c_str());
        ++errors;
    };
    bool headerSeen = false;
    std::string text;
    for (int line = 1; std::getline(in, text); ++line) {
        if (!text.empty() && text.back() == '\r')
            text.pop_back();
        if (Trim(text).empty() || text[0] == '#')
            continue;
        if (!headerSeen) {
            headerSeen = true;
            if (text != kHeader)
                fail(line, std::string("the header must read: ") + kHeader);
            continue;
        }
        std::vector<std::string> fields = Split(text, '\t');
        if (fields.size() == 7)
            fields.emplace_back();
        if (fields.size() != 8) {
            fail(line, "expected 8 tab-separated columns, found " + std::to_string(fields.size()));
            continue;
        }
        for (std::string &f : fields)
            f = Trim(f);
        Product p;
        p.name = fields[2];
        if (fields[0].empty() || p.name.empty()) {
            fail(line, "a product needs its group and its name");
            continue;
        }
        const char *const columns[] = {"ккал", "Б", "Ж", "У"};
        std::string *const values[] = {&p.kkal, &p.bel, &p.zir, &p.ugl};
        bool numbers = true;
        for (int i = 0; i < 4; ++i) {
            double value = 0;
            if (!ReadAmount(fields[3 + i], value)) {
                fail(line, std::string(columns[i]) + " '" + fields[3 + i] +
                               "' is not a number with at most one decimal after a point");
                numbers = false;
            }
            if (i == 0)
                p.kkalValue = value;
            *values[i] = fields[3 + i];
        }
        if (!fields[7].empty()) {
            for (const std::string &item : Split(fields[7], ';')) {
                const auto eq = item.rfind('=');
                Measure m{Trim(item.substr(0, eq == std::string::npos ? 0 : eq)), 0};
                if (eq == std::string::npos || m.name.empty() ||
                    !ReadGrams(Trim(item.substr(eq + 1)), m.grams)) {
                    fail(line, "measure '" + Trim(item) + "' is not written as name=grams");
                    numbers = false;
                    continue;
                }
                p.measures.push_back(m);
            }
        }
        if (!numbers)
            continue;
        const int top = groupId(0, fields[0]);
        p.group = fields[1].empty() ? top : groupId(top, fields[1]);
        products.push_back(std::move(p));
    }
    if (!headerSeen)
        fail(0, "the table is empty");
    if (errors > 0)
        return 1;

    std::ofstream out(argv[2], std::ios::binary | std::ios::trunc);
    out << "-- Made by tools/mkcat from resources/catalogue.tsv; edit that table, not this.\n";
    for (const Group &g : groups)
        out << "INSERT INTO tab_grup(id_grup,naim_grup,num_tv,id_parent) VALUES (" << g.id << ','
            << Quoted(g.name) << ',' << g.order << ',' << g.parent << ");\n";
    int idMif = 0;
    for (std::size_t i = 0; i < products.size(); ++i) {
        const Product &p = products[i];
        const std::size_t idProd = i + 1;
        out << "INSERT INTO tab_prod(id_prod,naim_prod,kkal,bel,zir,ugl,id_grup) VALUES (" << idProd
            << ',' << Quoted(p.name) << ',' << p.kkal << ',' << p.bel << ',' << p.zir << ','
            << p.ugl << ',' << p.group << ");\n";
        out << "INSERT INTO tab_mera(id_mif,id_prod,naim_mera,g_mera,kkal_mera) VALUES (" << ++idMif
            << ',' << idProd << ",'100г',100," << p.kkal << ");\n";
        for (const Measure &m : p.measures)
            out << "INSERT INTO tab_mera(id_mif,id_prod,naim_mera,g_mera,kkal_mera) VALUES ("
                << ++idMif << ',' << idProd << ',' << Quoted(m.name) << ',' << m.grams << ','
                << MeasureKcalText(m.grams, p.kkalValue) << ");\n";
    }
    out.close();
    if (!out) {
        std::fprintf(stderr, "mkcat: cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
