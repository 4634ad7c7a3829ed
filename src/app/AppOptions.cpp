/*
 * Parses the program's command line with QCommandLineParser into an AppOptions value and builds
 * the usage, help and version texts. One option table feeds the parser, the help text and the
 * search for unknown arguments, so the three agree. Parsing never stops at a problem: each error,
 * whether from the parser, from a value check or from switches that need each other, is added to
 * options.errors, and the caller decides what to do.
 */
#include "app/AppOptions.h"

#include <QCommandLineParser>
#include <QStringList>
#include <cmath>
#include <cstdlib>

namespace wandora {
namespace {

// Every switch of the program, with the words --help shows for it.
const QList<QCommandLineOption>& appOptionList() {
  // Made once and shared; a switch given a value name (DIR, N, FILE and so on) takes a value.
  static const QList<QCommandLineOption> list = {
      {{"h", "help"}, "Show this help and exit."},
      {"version", "Show the version and exit."},
      {"home", "The data area (default: $XDG_DATA_HOME/wandora or ~/.local/share/wandora).", "DIR"},
      {"offline", "Force the network off: nothing is sent at all."},
      {"scale", "Pixels per point (default 2).", "N"},
      {"config", "Override one configuration key of Info.plist for this run (repeatable).", "KEY=VALUE"},
      {"screenshot", "Render offscreen once the first screen is idle, write the PNG and exit.", "FILE"},
      {"tour", "Play the tour NAME of the resources (or a .tour file) in the window and exit.", "NAME"},
      {"screenshots", "Folder for the pictures of a tour (default: screenshots).", "DIR"},
      {"location-track", "Replay a GPX file as the device's positions and headings.", "FILE"},
      {"track-speed", "Replay the track N times faster than recorded (default 1).", "N"},
  };
  return list;
}

void describeOptions(QCommandLineParser& parser) {
  // Compacted mode reads a word after one dash as single letters, so -offline becomes -o -f -f and
  // so on, which firstUnknown turns back into what was typed.
  parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsCompactedShortOptions);
  parser.addOptions(appOptionList());
}

// The first argument that is no option of ours, as the user typed it ("-home"
// rather than the letters the parser split it into).
std::string firstUnknown(const std::vector<std::string>& args) {
  QStringList names;
  for (const auto& option : appOptionList())
    names << option.names();
  for (const auto& arg : args) {
    // Everything after -- is positional, so the search stops there.
    if (arg == "--") break;
    // Option values and lone characters are skipped.
    if (arg.size() < 2 || arg[0] != '-') continue;
    // Long names follow "--", single letters "-" (a word after one dash is
    // read as letters, none of which we have but "h").
    const bool isLong = arg[1] == '-';
    // For --home=x the name is the text between the dashes and the '=' (home); without '=', find
    // gives npos and substr takes the rest.
    const auto name = isLong ? arg.substr(2, arg.find('=') - 2) : arg.substr(1);
    // A long name must have two dashes and a one-letter name one: -home gives false == true and is
    // returned, as is --h, while -h passes.
    const bool rightDashes = isLong == (name.size() > 1);
    if (!rightDashes || !names.contains(QString::fromStdString(name))) return arg;
  }
  return {};
}

std::optional<double> positiveNumber(const QString& text) {
  const std::string value = text.toStdString();
  char* end = nullptr;
  // Accepts only text strtod reads whole: an empty value leaves end at the start with number 0,
  // and 2x stops at x, so both fail, as do inf and nan through the last two tests.
  const double number = std::strtod(value.c_str(), &end);
  if (end && *end == '\0' && number > 0 && std::isfinite(number)) return number;
  return std::nullopt;
}

}  // namespace

AppOptions parseAppOptions(const std::vector<std::string>& args) {
  AppOptions options;
  QCommandLineParser parser;
  describeOptions(parser);
  // The parser takes the first entry as the program name, so one is put in front of the user's
  // arguments.
  QStringList arguments{"wandora"};
  for (const auto& arg : args)
    arguments << QString::fromStdString(arg);
  if (!parser.parse(arguments)) {
    // The typed form is used only when the parser did find unknown names; other failures, such as
    // a missing value, report the parser's own text.
    if (const auto unknown = firstUnknown(args); !parser.unknownOptionNames().isEmpty() && !unknown.empty()) {
      options.errors.push_back("unknown argument " + unknown);
    } else {
      options.errors.push_back(parser.errorText().toStdString());
    }
  }
  // Every stray word is reported, whether or not parse() failed.
  for (const auto& extra : parser.positionalArguments())
    options.errors.push_back("unknown argument " + extra.toStdString());
  options.help = parser.isSet("help");
  options.version = parser.isSet("version");

  options.offline = parser.isSet("offline");
  if (parser.isSet("home")) options.home = parser.value("home").toStdString();
  if (parser.isSet("scale")) {
    if (auto scale = positiveNumber(parser.value("scale")))
      options.scale = *scale;
    else
      options.errors.push_back("--scale needs a positive number");
  }
  for (const auto& entry : parser.values("config")) {
    const std::string value = entry.toStdString();
    const auto eq = value.find('=');
    // Splits at the first '=': a=b=c sets a to b=c, KEY= sets an empty value and =x is refused; a
    // repeated key keeps its last value.
    if (eq == std::string::npos || eq == 0)
      options.errors.push_back("--config needs KEY=VALUE");
    else
      options.config[value.substr(0, eq)] = value.substr(eq + 1);
  }
  if (parser.isSet("screenshot")) options.screenshot = parser.value("screenshot").toStdString();
  if (parser.isSet("tour")) options.tour = parser.value("tour").toStdString();
  if (parser.isSet("screenshots")) options.screenshots = parser.value("screenshots").toStdString();
  if (parser.isSet("location-track")) options.locationTrack = parser.value("location-track").toStdString();
  // Kept apart because a rejected value does not set trackSpeed, yet the pairing check below must
  // still see that the switch was given.
  const bool trackSpeedGiven = parser.isSet("track-speed");
  if (trackSpeedGiven) {
    if (auto speed = positiveNumber(parser.value("track-speed")))
      options.trackSpeed = *speed;
    else
      options.errors.push_back("--track-speed needs a positive number");
  }

  // The cross-checks run after all values are read, so they add their errors even when earlier
  // ones exist.
  if (options.screenshots && !options.tour) options.errors.push_back("--screenshots goes with --tour");
  if (trackSpeedGiven && !options.locationTrack)
    options.errors.push_back("--track-speed goes with --location-track");
  if (options.tour && options.screenshot)
    options.errors.push_back("--tour and --screenshot exclude each other");
  return options;
}

std::string appUsage() {
  return "usage: wandora [--home DIR] [--offline] [--scale N] [--config KEY=VALUE]... [--screenshot FILE]\n"
         "               [--tour NAME [--screenshots DIR]] [--location-track FILE [--track-speed N]]\n";
}

std::string appHelp() {
  QCommandLineParser parser;
  describeOptions(parser);
  parser.setApplicationDescription("漫途客, a city travel guide.");
  // The parser's text starts with its own usage line (naming the program
  // only when an application object exists); ours says more.
  QString text = parser.helpText();
  // Drops the parser's first line; with no newline, indexOf gives -1 and mid(0) keeps the whole
  // text.
  text = text.mid(text.indexOf('\n') + 1);
  return appUsage() + text.toStdString();
}

std::string appVersion() {
  return std::string("wandora ") + WANDORA_VERSION + "\n";
}

}  // namespace wandora
