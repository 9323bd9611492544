/*
 * Cuts styled runs into word, space and newline tokens, then sets them on lines from left to
 * right. A word that would pass the width opens a new line, together with the words that touch it.
 * Each line is trimmed and measured when it is closed, so its width, height and ascent are valid
 * only from then on.
 */
#include "engine/ui/TextLayout.h"

#include <algorithm>

namespace engine {
namespace {

enum class TokenKind { Word, Space, Newline };

struct Token {
  TokenKind kind;
  std::string text;
  // Points into the runs given to Tokenize, which must stay alive and unmoved while the tokens are
  // used.
  const TextStyle* style;
};

// The text "ab  cd" gives a word, one space token holding both spaces, and a word. Only ' ' and
// '\n' separate; a tab counts as part of a word.
std::vector<Token> Tokenize(const std::vector<TextRun>& runs) {
  std::vector<Token> tokens;
  for (const TextRun& run : runs) {
    size_t i = 0;
    const std::string& t = run.text;
    while (i < t.size()) {
      if (t[i] == '\n') {
        tokens.push_back({TokenKind::Newline, "", &run.style});
        ++i;
        continue;
      }
      const bool space = t[i] == ' ';
      size_t j = i;
      while (j < t.size() && t[j] != '\n' && (t[j] == ' ') == space) ++j;
      // A word split across two runs (a tag inside it) stays two tokens but never breaks between them.
      tokens.push_back({space ? TokenKind::Space : TokenKind::Word, t.substr(i, j - i), &run.style});
      i = j;
    }
  }
  return tokens;
}

}  // namespace

std::vector<TextLayout::Line> TextLayout::Break(const std::vector<TextRun>& runs, float maxWidth,
                                                const Measurer& measurer, const TextStyle& emptyStyle) {
  const std::vector<Token> tokens = Tokenize(runs);
  std::vector<Line> lines(1);
  bool lastWasWord = false;

  auto finish = [&](Line& line) {
    // Trailing spaces must not count in the width, or centred and right-aligned lines would sit
    // too far left. A line of spaces alone ends up empty and takes emptyStyle's height.
    while (!line.pieces.empty() && line.pieces.back().text.find_first_not_of(' ') == std::string::npos) {
      line.pieces.pop_back();
    }
    line.width = line.pieces.empty() ? 0 : line.pieces.back().x + line.pieces.back().width;
    if (line.pieces.empty()) {
      line.height = measurer.LineHeight(emptyStyle);
      line.ascent = measurer.Ascent(emptyStyle);
    }
    for (const Piece& p : line.pieces) {
      // The largest style on the line sets its height and ascent.
      line.height = std::max(line.height, measurer.LineHeight(p.style));
      line.ascent = std::max(line.ascent, measurer.Ascent(p.style));
    }
  };
  auto cursor = [](const Line& line) { return line.pieces.empty() ? 0.0f : line.pieces.back().x + line.pieces.back().width; };

  for (size_t k = 0; k < tokens.size(); ++k) {
    const Token& token = tokens[k];
    if (token.kind == TokenKind::Newline) {
      // Closes the line even when it is empty, so "\n\n" gives three lines.
      finish(lines.back());
      lines.emplace_back();
      lastWasWord = false;
      continue;
    }
    Line& line = lines.back();
    // Spaces at the start of any line but the first are dropped.
    if (token.kind == TokenKind::Space && line.pieces.empty() && lines.size() > 1 && !lastWasWord) continue;
    const float width = measurer.Width(token.text, *token.style);
    // A word glued to the previous one never breaks away from it, and a word on an empty line
    // stays there however wide it is, which avoids a blank line before it.
    if (token.kind == TokenKind::Word && maxWidth > 0 && !lastWasWord && !line.pieces.empty()) {
      // The word with any pieces glued to it (no space between) must fit.
      float wordWidth = width;
      for (size_t m = k + 1; m < tokens.size() && tokens[m].kind == TokenKind::Word; ++m) {
        wordWidth += measurer.Width(tokens[m].text, *tokens[m].style);
      }
      // With maxWidth 100 and the cursor at 70, a word of 20 with a glued piece of 15 reaches 105,
      // so both go to the next line.
      if (cursor(line) + wordWidth > maxWidth) {
        finish(line);
        lines.emplace_back();
      }
    }
    // Looked up again because emplace_back may have moved the lines and left the earlier reference
    // dangling.
    Line& target = lines.back();
    if (token.kind == TokenKind::Space && target.pieces.empty() && lines.size() > 1 && !lastWasWord) continue;
    target.pieces.push_back({token.text, *token.style, cursor(target), width});
    lastWasWord = token.kind == TokenKind::Word;
  }
  finish(lines.back());
  return lines;
}

}  // namespace engine
