// The manual inside the built modules: both carry the compiled help file as resource "VELQUOR.CHM" of type 3000, byte
// for byte the file the build made. The native program also opens that copy with an independent reader (chmlib's
// enum_chmLib and extract_chmLib) and checks its topics: every page, the table of contents and the index, and that
// every link and picture of the pages is inside the file.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "tests/textures/texture_fixtures.h"
#include "tests/ui/pe_resources.h"

namespace velquor {
namespace {

using testing::Bytes;

const char* const kPages[] = {"index.html",     "controls.html", "presets.html",         "textures.html",
                              "repeating.html", "shortcuts.html", "files.html",          "troubleshooting.html"};

Bytes HelpResource(const std::string& module) {
    std::vector<testing::PeResource> resources;
    std::string machine;
    EXPECT_TRUE(testing::ReadPeResources(module, resources, machine)) << module;
    for (const testing::PeResource& r : resources)
        if (r.type == 3000 && r.name == "VELQUOR.CHM") return r.data;
    ADD_FAILURE() << module << " carries no VELQUOR.CHM of type 3000";
    return {};
}

Bytes BuiltManual() { return testing::ReadBytes(testing::HostPath(VELQUOR_GENERATED "/help/Velquor.chm")); }

void CheckModuleCarriesTheManual(const std::string& module) {
    const Bytes manual = BuiltManual();
    ASSERT_GT(manual.size(), 10000u);
    ASSERT_EQ(std::string(manual.begin(), manual.begin() + 4), "ITSF");  // a compiled HTML Help file
    const Bytes carried = HelpResource(testing::HostPath(module));
    EXPECT_EQ(carried.size(), manual.size());
    EXPECT_TRUE(carried == manual);
}

#ifdef VELQUOR_WIN32_MODULE
TEST(HelpFile, I686ModuleCarriesTheManual) { CheckModuleCarriesTheManual(VELQUOR_WIN32_MODULE); }
#endif
#ifdef VELQUOR_WIN64_MODULE
TEST(HelpFile, ModuleCarriesTheManual) { CheckModuleCarriesTheManual(VELQUOR_WIN64_MODULE); }
#endif

#ifndef _WIN32
std::string RunTool(const std::string& command) {
    std::string out;
    if (FILE* pipe = popen(command.c_str(), "r")) {
        char buffer[4096];
        size_t n;
        while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) out.append(buffer, n);
        pclose(pipe);
    }
    return out;
}

std::string ReadText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Every value of attribute (href, src, value of a "Local" param) in html, without its #anchor.
std::set<std::string> Targets(const std::string& html, const std::regex& pattern) {
    std::set<std::string> targets;
    for (auto it = std::sregex_iterator(html.begin(), html.end(), pattern); it != std::sregex_iterator(); ++it) {
        std::string t = (*it)[1];
        t = t.substr(0, t.find('#'));
        if (!t.empty() && t.find(':') == std::string::npos) targets.insert(t);
    }
    return targets;
}

TEST(HelpFile, IndependentReaderFindsEveryTopicAndLink) {
#ifdef VELQUOR_WIN64_MODULE
    const Bytes manual = HelpResource(VELQUOR_WIN64_MODULE);  // the copy the module carries
#else
    const Bytes manual = BuiltManual();
#endif
    ASSERT_FALSE(manual.empty());
    testing::TempFolder folder;
    const std::string chm = folder.file("Velquor.chm");
    ASSERT_TRUE(testing::WriteBytes(chm, manual));

    // The listing names every file with its path inside the manual.
    const std::string listing = RunTool("enum_chmLib '" + chm + "' 2>&1");
    ASSERT_NE(listing.find("/#SYSTEM"), std::string::npos) << listing;
    std::set<std::string> files;
    const std::regex entry(R"((/[^\s#$][^\s]*)\s*$)");
    std::string line;
    for (size_t start = 0; start < listing.size();) {
        size_t end = listing.find('\n', start);
        if (end == std::string::npos) end = listing.size();
        line = listing.substr(start, end - start);
        std::smatch m;
        if (std::regex_search(line, m, entry)) files.insert(m[1].str().substr(1));
        start = end + 1;
    }
    for (const char* page : kPages) EXPECT_TRUE(files.count(page)) << page;
    EXPECT_TRUE(files.count("toc.hhc"));
    EXPECT_TRUE(files.count("index.hhk"));
    EXPECT_TRUE(files.count("style.css"));
    int presetPictures = 0;
    for (const std::string& f : files) presetPictures += f.rfind("images/preset-", 0) == 0;
    EXPECT_EQ(presetPictures, 11);  // one per factory preset

    // Extracted, the contents and the index reach every page, and nothing a page links to or shows is missing.
    const std::string out = folder.file("x");
    RunTool("extract_chmLib '" + chm + "' '" + out + "' 2>&1");
    const std::regex local(R"(name="Local" value="([^"]+)\")");
    const std::regex link(R"((?:href|src)="([^"]+)\")");
    const std::set<std::string> contents = Targets(ReadText(out + "/toc.hhc"), local);
    for (const char* page : kPages) EXPECT_TRUE(contents.count(page)) << page << " is not in the contents";
    std::set<std::string> linked = Targets(ReadText(out + "/index.hhk"), local);
    EXPECT_GE(linked.size(), 5u);
    for (const std::string& page : files)
        if (page.size() > 5 && page.compare(page.size() - 5, 5, ".html") == 0)
            for (const std::string& t : Targets(ReadText(out + "/" + page), link)) linked.insert(t);
    for (const std::string& t : contents) linked.insert(t);
    for (const std::string& t : linked) EXPECT_TRUE(files.count(t)) << t << " is linked but not in the manual";
}
#endif

}  // namespace
}  // namespace velquor
