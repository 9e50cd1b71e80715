// A change of locale reaches every node of the tree by itself: deep ones, hidden ones, ones that
// were outside the tree during the change, and ones made after it; labels, buttons and tab titles
// show the new language and are measured again.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/SceneTree.h"
#include "engine/text/Text.h"
#include "engine/text/Translation.h"
#include "engine/ui/Button.h"
#include "engine/ui/Containers.h"
#include "engine/ui/Gui.h"
#include "engine/ui/Label.h"
#include "engine/ui/Translate.h"

using namespace gf;

namespace {

// A text built in code from a translated word and a number, as game texts are.
class Counter : public Label {
    GF_CLASS(Counter, Label)
public:
    explicit Counter(std::vector<std::string>* log = nullptr) : log_(log) {
        set_auto_translate(false);
        write();
    }
    void _locale_changed() override {
        Label::_locale_changed();
        ++calls;
        if (log_) log_->push_back(name());
        write();
    }
    void write() { set_text(tr("Fish") + ": 3"); }
    int calls = 0;

private:
    std::vector<std::string>* log_;
};

class LocaleWalkTest : public ::testing::Test {
protected:
    void SetUp() override {
        set_supported_locales({"en", "de_DE", "fr"});
        auto& t = TranslationServer::instance();
        Catalogue de, fr;
        de.add("Fish", "Fische");
        de.add("Sell all", "Alle verkaufen");
        fr.add("Fish", "Poissons");
        fr.add("Sell all", "Tout vendre");
        t.set_catalogue("de_DE", de);
        t.set_catalogue("fr", fr);
        t.set_locale("en");
        set_translator([](const std::string& k) { return TranslationServer::instance().tr(k); });
    }
    void TearDown() override {
        TranslationServer::instance().set_locale("en");
        set_translator({});
        TranslationServer::instance().clear_catalogues();
        set_supported_locales({"en"});
    }
    static void to(const char* locale) { ASSERT_TRUE(TranslationServer::instance().set_locale(locale)); }

    // The nodes told of a change, by name, in the order they were told.
    std::vector<std::string> order;
    SceneTree tree;
    Gui& gui = install_gui(tree);
};

TEST_F(LocaleWalkTest, DeepHiddenLateAndReenteringNodesAllShowTheNewLanguage) {
    // root / Screen / Box / Inner / Deep, and a hidden screen holding a label and a text from code.
    auto* screen = tree.root()->make_child<Control>("Screen");
    auto* box = screen->make_child<VBoxContainer>("Box");
    auto* inner = box->make_child<Control>("Inner");
    auto* deep = inner->make_child<Counter>("Deep", &order);
    auto* deep_key = inner->make_child<Label>("DeepKey", "Sell all");
    auto* hidden = tree.root()->make_child<Control>("Hidden");
    hidden->hide();
    auto* hidden_code = hidden->make_child<Counter>("HiddenCode", &order);
    auto* hidden_key = hidden->make_child<Label>("HiddenKey", "Sell all");
    // Outside the tree during the change, then back in; built before the change, added after.
    std::unique_ptr<Node> away = inner->remove_child(inner->make_child<Counter>("Away", &order));
    auto early = std::make_unique<Counter>(&order);
    early->set_name("Early");
    gui.layout();

    to("de_DE");
    // Told in tree order, a parent before its children, the hidden screen too.
    EXPECT_EQ(order, (std::vector<std::string>{"Deep", "HiddenCode"}));
    auto* late = box->make_child<Counter>("Late", &order);
    auto* back = static_cast<Counter*>(inner->add_child(std::move(away)));
    auto* added = static_cast<Counter*>(box->add_child(std::move(early)));
    hidden->show();
    struct Case { const char* what; std::string shown; };
    const Case cases[] = {
        {"deep, from code", deep->displayed_text()},
        {"deep, a key", deep_key->displayed_text()},
        {"hidden during the change, from code", hidden_code->displayed_text()},
        {"hidden during the change, a key", hidden_key->displayed_text()},
        {"made after the change", late->displayed_text()},
        {"outside the tree during the change", back->displayed_text()},
        {"built before, added after", added->displayed_text()},
    };
    for (const Case& c : cases) {
        if (std::string(c.what).find("key") != std::string::npos) EXPECT_EQ(c.shown, "Alle verkaufen") << c.what;
        else EXPECT_EQ(c.shown, "Fische: 3") << c.what;
    }
    // Nodes made in the new language, or told once, are not told again.
    EXPECT_EQ(late->calls, 0);
    EXPECT_EQ(back->calls, 1);
    EXPECT_EQ(added->calls, 1);
    EXPECT_EQ(deep->calls, 1);

    // Each later change reaches them all once more; none is told twice.
    order.clear();
    to("fr");
    EXPECT_EQ(order, (std::vector<std::string>{"Deep", "Away", "Late", "Early", "HiddenCode"}));
    EXPECT_EQ(hidden_code->displayed_text(), "Poissons: 3");
    EXPECT_EQ(hidden_key->displayed_text(), "Tout vendre");
    // No change, no walk.
    order.clear();
    to("fr");
    EXPECT_TRUE(order.empty());
}

TEST_F(LocaleWalkTest, WidgetsAreMeasuredAgainInTheNewLanguage) {
    auto* row = tree.root()->make_child<HBoxContainer>("Row");
    auto* label = row->make_child<Label>("Label", "Sell all");
    auto* button = row->make_child<Button>("Button", "Sell all");
    auto* tabs = tree.root()->make_child<TabContainer>("Tabs");
    tabs->set_size({900, 600});
    tabs->make_child<Control>("Fish");
    tabs->make_child<Control>("Sell all");
    gui.layout();
    const double label_en = label->size().x, button_en = button->size().x, tab_en = tabs->tab_rect(1).size.x;
    to("de_DE");
    gui.layout();
    EXPECT_EQ(label->displayed_text(), "Alle verkaufen");
    EXPECT_EQ(button->displayed_text(), "Alle verkaufen");
    EXPECT_EQ(tabs->shown_title(1), "Alle verkaufen");
    // Wider words, wider widgets.
    EXPECT_GT(label->size().x, label_en);
    EXPECT_GT(button->size().x, button_en);
    EXPECT_GT(tabs->tab_rect(1).size.x, tab_en);
    EXPECT_GE(label->size().x, measure_text("Alle verkaufen", label->text_style()).x);
}

TEST_F(LocaleWalkTest, ASwappedTranslatorReachesTheTreeToo) {
    auto* c = tree.root()->make_child<Counter>("Counter");
    auto* l = tree.root()->make_child<Label>("Label", "Fish");
    set_translator([](const std::string& k) { return k == "Fish" ? std::string("Peces") : k; });
    EXPECT_EQ(l->displayed_text(), "Peces");
    EXPECT_EQ(c->calls, 1);
}

}  // namespace
