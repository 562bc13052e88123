/*
 * Turns a predicate format into a tree of nodes and evaluates that tree on an object. create runs
 * Parser, whose advance cuts one token at a time from the text while the parse methods, layered by
 * precedence, build nodes from it; a fault is thrown as ParseFailure and becomes the returned
 * PredicateError. evaluate walks the finished tree with evaluateNode, which reads key paths from
 * the object, reduces both operands with plainValue and compares them by kind. The tree is not
 * changed after parsing, so copies of a predicate share it.
 */
#include "platform/kit/data/Predicate.h"

#include "platform/foundation/Fatal.h"
#include "platform/foundation/RegularExpression.h"
#include "platform/foundation/TextCompare.h"
#include "platform/kit/data/KeyValueCoding.h"
#include "platform/kit/data/PlainValue.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <optional>

namespace kit {

using detail::PlainValue;

namespace {

// The order matters: parseComparison tells value comparisons from string operators by testing for
// less than matches, so a new operator has to go on the correct side of it.
enum class Operator {
    equal,
    notEqual,
    less,
    lessOrEqual,
    greater,
    greaterOrEqual,
    matches,
    contains,
    beginsWith,
    endsWith
};

// Either a key path, looked up anew at each evaluation, or a fixed value. An empty value with
// isKeyPath false is the literal nil.
struct Operand {
    bool isKeyPath = false;
    std::string keyPath;
    std::any value;
};

// Used to match keywords regardless of case. The lambda takes unsigned char because std::toupper
// is undefined for negative char values.
std::string upper(std::string_view text)
{
    std::string result(text);
    std::transform(result.begin(), result.end(), result.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return result;
}

} // namespace

// One struct serves all node types, and type decides which fields count: constantValue for a
// constant, children for the logical types (one for a negation, two for the others), and the
// remaining fields for a comparison. A fresh node is the constant true.
struct Predicate::Node {
    enum class Type { constant, negation, conjunction, disjunction, comparison };
    Type type = Type::constant;
    bool constantValue = true;
    std::vector<std::shared_ptr<const Node>> children;
    Operand left;
    Operand right;
    Operator op = Operator::equal;
    bool caseInsensitive = false;
    // Compiled once while parsing. It stays empty when the pattern comes from a key path, and
    // evaluateNode then compiles the pattern at each evaluation.
    std::optional<foundation::RegularExpression> pattern; // MATCHES against a constant
};

namespace {

struct Token {
    enum class Kind { end, word, string, number, symbol, argument, keyPathArgument, modifier };
    Kind kind = Kind::end;
    std::string text; // words as written, strings unescaped, symbols as written, modifiers' letters
    // Byte offset of the token's first character, which becomes the position in an error.
    std::size_t position = 0;
};

// Thrown by Parser and caught in Predicate::create, so it does not reach callers.
struct ParseFailure {
    PredicateError error;
};

// A recursive-descent parser with one token of lookahead: _token is the next token not yet
// consumed, and a parse method returns with _token just past what it read.
class Parser {
public:
    Parser(std::string_view format, std::vector<std::any> arguments)
        : _format(format)
        , _arguments(std::move(arguments))
    {
        // Reading the first token can already fail, for example on a format that starts with "#",
        // so construction has to happen inside the try block of create.
        advance();
    }

    std::shared_ptr<const Predicate::Node> parse()
    {
        auto root = parseOr();
        // parseOr stops at the first token it cannot use. In "a = 1 b" that is the word b, which
        // must not be silently dropped.
        if (_token.kind != Token::Kind::end)
            fail("unexpected \"" + _token.text + "\"");
        // Surplus arguments are refused too: "x = %@" with two arguments reports 1 of 2 used, at
        // offset 6, the end of the format. Too few are caught earlier, in takeArgument.
        if (_nextArgument != _arguments.size())
            fail("the format uses " + std::to_string(_nextArgument) + " of " +
                     std::to_string(_arguments.size()) + " arguments",
                 _format.size());
        return root;
    }

    std::vector<std::string> keyPaths;

private:
    using NodePtr = std::shared_ptr<const Predicate::Node>;

    [[noreturn]] void fail(std::string message) { fail(std::move(message), _token.position); }
    [[noreturn]] void fail(std::string message, std::size_t position)
    {
        throw ParseFailure{PredicateError{std::move(message), position}};
    }

    // The keyword must be given in upper case. Quoted text has another token kind, so the string
    // "and" is not taken for the operator.
    bool isWord(std::string_view keyword) const
    {
        return _token.kind == Token::Kind::word && upper(_token.text) == keyword;
    }
    bool isSymbol(std::string_view symbol) const
    {
        return _token.kind == Token::Kind::symbol && _token.text == symbol;
    }

    // OR binds loosest, so "a = 1 OR b = 2 AND c = 3" becomes a disjunction of a = 1 and the
    // conjunction of the other two. The loop groups repeated operators from the left.
    NodePtr parseOr()
    {
        auto node = parseAnd();
        while (isWord("OR") || isSymbol("||")) {
            advance();
            node = combine(Predicate::Node::Type::disjunction, node, parseAnd());
        }
        return node;
    }

    NodePtr parseAnd()
    {
        auto node = parseNot();
        while (isWord("AND") || isSymbol("&&")) {
            advance();
            node = combine(Predicate::Node::Type::conjunction, node, parseNot());
        }
        return node;
    }

    // NOT binds tighter than AND but takes in a whole comparison: "NOT a = 1 AND b = 2" negates
    // only a = 1. The recursion allows NOT NOT.
    NodePtr parseNot()
    {
        if (isWord("NOT") || isSymbol("!")) {
            advance();
            auto node = std::make_shared<Predicate::Node>();
            node->type = Predicate::Node::Type::negation;
            node->children.push_back(parseNot());
            return node;
        }
        return parsePrimary();
    }

    NodePtr parsePrimary()
    {
        if (isSymbol("(")) {
            advance();
            // Parentheses restart at the loosest level and leave no node of their own; the
            // grouping survives in the shape of the tree.
            auto node = parseOr();
            if (!isSymbol(")"))
                fail("expected \")\"");
            advance();
            return node;
        }
        if (isWord("TRUEPREDICATE") || isWord("FALSEPREDICATE")) {
            auto node = std::make_shared<Predicate::Node>();
            // The word has to be read before advance replaces the token. The node's type is
            // already constant by default.
            node->constantValue = isWord("TRUEPREDICATE");
            advance();
            return node;
        }
        return parseComparison();
    }

    NodePtr parseComparison()
    {
        auto node = std::make_shared<Predicate::Node>();
        node->type = Predicate::Node::Type::comparison;
        node->left = parseOperand();
        node->op = parseOperator();
        if (_token.kind == Token::Kind::modifier) {
            // The check comes before advance, so the error points at the modifier itself.
            if (node->op < Operator::matches)
                fail("a [" + _token.text + "] modifier on a comparison of values");
            node->caseInsensitive = _token.text.find('c') != std::string::npos;
            advance();
        }
        // parseOperand moves past the operand, so its offset is kept for the two pattern errors
        // below.
        std::size_t rightPosition = _token.position;
        node->right = parseOperand();
        // A constant pattern is compiled now, which makes a bad one an error from create. A
        // pattern named by a key path is known only once there is an object.
        if (node->op == Operator::matches && !node->right.isKeyPath) {
            PlainValue pattern = detail::plainValue(node->right.value);
            if (pattern.kind != PlainValue::Kind::string)
                fail("MATCHES needs a string pattern", rightPosition);
            auto options = node->caseInsensitive ? foundation::RegularExpression::Options::caseInsensitive
                                                 : foundation::RegularExpression::Options::none;
            node->pattern = foundation::RegularExpression::create(pattern.string, options);
            if (!node->pattern)
                fail("the pattern \"" + pattern.string + "\" is not a regular expression", rightPosition);
        }
        return node;
    }

    // Tokens are compared whole, so the order of the tables does not matter. A symbol that is no
    // operator, such as "(", falls through to the failure at the end.
    Operator parseOperator()
    {
        static const std::pair<std::string_view, Operator> symbols[] = {
            {"=", Operator::equal},           {"==", Operator::equal},  {"!=", Operator::notEqual},
            {"<>", Operator::notEqual},       {"<", Operator::less},    {"<=", Operator::lessOrEqual},
            {"=<", Operator::lessOrEqual},    {">", Operator::greater}, {">=", Operator::greaterOrEqual},
            {"=>", Operator::greaterOrEqual},
        };
        static const std::pair<std::string_view, Operator> words[] = {
            {"MATCHES", Operator::matches},
            {"CONTAINS", Operator::contains},
            {"BEGINSWITH", Operator::beginsWith},
            {"ENDSWITH", Operator::endsWith},
        };
        if (_token.kind == Token::Kind::symbol) {
            for (const auto& [text, op] : symbols) {
                if (_token.text == text) {
                    advance();
                    return op;
                }
            }
        }
        for (const auto& [text, op] : words) {
            if (isWord(text)) {
                advance();
                return op;
            }
        }
        // fail does not return, so no return statement is needed after it.
        fail(_token.kind == Token::Kind::end ? "expected a comparison operator at the end"
                                             : "expected a comparison operator, not \"" + _token.text + "\"");
    }

    // The cases leave the token in place, so that their failures report its position; the shared
    // advance at the end consumes it.
    Operand parseOperand()
    {
        Operand operand;
        switch (_token.kind) {
        case Token::Kind::string:
            operand.value = _token.text;
            break;
        case Token::Kind::number: {
            double number = 0;
            auto [end, error] =
                std::from_chars(_token.text.data(), _token.text.data() + _token.text.size(), number);
            // The tokenizer accepts several dots in a number. For "1.2.3" from_chars stops after
            // "1.2", and the unread rest makes it an error.
            if (error != std::errc() || end != _token.text.data() + _token.text.size())
                fail("\"" + _token.text + "\" is not a number");
            operand.value = number;
            break;
        }
        case Token::Kind::argument:
            // The argument keeps its own type here; plainValue reduces it when the predicate is
            // evaluated.
            operand.value = takeArgument();
            break;
        // The keyword checks are not applied here, so %K can name a key such as "contains" that a
        // bare word cannot.
        case Token::Kind::keyPathArgument: {
            PlainValue path = detail::plainValue(takeArgument());
            if (path.kind != PlainValue::Kind::string || !isKeyPath(path.string))
                fail("%K needs a key path argument");
            setKeyPath(operand, path.string);
            break;
        }
        case Token::Kind::word: {
            // Literals and reserved words are tested before key paths and without regard to case,
            // so a key called "no" is read as false. Only the whole word counts: "no.value" is a
            // key path.
            std::string keyword = upper(_token.text);
            if (keyword == "TRUE" || keyword == "YES")
                operand.value = true;
            else if (keyword == "FALSE" || keyword == "NO")
                operand.value = false;
            else if (keyword == "NIL" || keyword == "NULL")
                operand.value = std::any();
            else if (isReserved(keyword))
                fail("expected a value, not \"" + _token.text + "\"");
            else if (!isKeyPath(_token.text))
                fail("\"" + _token.text + "\" is not a key path");
            else
                setKeyPath(operand, _token.text);
            break;
        }
        case Token::Kind::end:
            fail("expected a value at the end");
        default:
            fail("expected a value, not \"" + _token.text + "\"");
        }
        advance();
        return operand;
    }

    // %@ and %K draw from the same list from left to right: "%K = %@" with "age" and 18 compares
    // the key age with 18.
    std::any takeArgument()
    {
        if (_nextArgument >= _arguments.size())
            fail("too few arguments for the format");
        return _arguments[_nextArgument++];
    }

    void setKeyPath(Operand& operand, const std::string& keyPath)
    {
        operand.isKeyPath = true;
        operand.keyPath = keyPath;
        // The search keeps the list free of duplicates and in order of first appearance.
        if (std::find(keyPaths.begin(), keyPaths.end(), keyPath) == keyPaths.end())
            keyPaths.push_back(keyPath);
    }

    // Expects upper case. The literal words are missing from the list because parseOperand handles
    // them before it asks.
    static bool isReserved(const std::string& keyword)
    {
        static const std::string_view reserved[] = {
            "AND",        "OR",       "NOT",           "MATCHES",       "CONTAINS",
            "BEGINSWITH", "ENDSWITH", "TRUEPREDICATE", "FALSEPREDICATE"};
        return std::find(std::begin(reserved), std::end(reserved), keyword) != std::end(reserved);
    }

    // Keys joined by single dots, each a letter or underscore followed by letters, digits or
    // underscores.
    static bool isKeyPath(std::string_view text)
    {
        // True at the start and after a dot, when a key still has to begin. That rejects the
        // second dot of "a..b" and the digit of "a.1", and the final test rejects the trailing dot
        // of "a.".
        bool atKeyStart = true;
        for (char c : text) {
            auto u = static_cast<unsigned char>(c);
            if (c == '.') {
                if (atKeyStart)
                    return false;
                atKeyStart = true;
            } else if (std::isalpha(u) || c == '_' || (!atKeyStart && std::isdigit(u))) {
                atKeyStart = false;
            } else {
                return false;
            }
        }
        return !text.empty() && !atKeyStart;
    }

    static NodePtr combine(Predicate::Node::Type type, NodePtr left, NodePtr right)
    {
        auto node = std::make_shared<Predicate::Node>();
        node->type = type;
        // evaluateNode reads both children without checking, so a conjunction or disjunction must
        // have exactly two.
        node->children = {std::move(left), std::move(right)};
        return node;
    }

    // Reads the next token into _token and moves _position past it. At the end of the text the
    // token keeps kind end, with the format's length as its position.
    void advance()
    {
        // A reference, not a copy: changes to i move the parser, and readString carries on from
        // the same place.
        std::size_t& i = _position;
        while (i < _format.size() && std::isspace(static_cast<unsigned char>(_format[i])))
            ++i;
        _token = Token{};
        _token.position = i;
        if (i >= _format.size())
            return;
        char c = _format[i];
        auto u = static_cast<unsigned char>(c);
        // Dots are taken into the word, so "role.value" is one token; isKeyPath checks their
        // placement later.
        if (std::isalpha(u) || c == '_') {
            std::size_t start = i;
            while (i < _format.size() && (std::isalnum(static_cast<unsigned char>(_format[i])) ||
                                          _format[i] == '_' || _format[i] == '.'))
                ++i;
            _token.kind = Token::Kind::word;
            _token.text = std::string(_format.substr(start, i - start));
            return;
        }
        // A minus counts only directly before a digit. Exponents are not part of a number: "1e5"
        // gives the number 1 followed by the word e5.
        if (std::isdigit(u) || (c == '-' && i + 1 < _format.size() &&
                                std::isdigit(static_cast<unsigned char>(_format[i + 1])))) {
            std::size_t start = i++;
            while (i < _format.size() &&
                   (std::isdigit(static_cast<unsigned char>(_format[i])) || _format[i] == '.'))
                ++i;
            _token.kind = Token::Kind::number;
            _token.text = std::string(_format.substr(start, i - start));
            return;
        }
        if (c == '"' || c == '\'') {
            readString(c);
            return;
        }
        if (c == '%') {
            if (i + 1 < _format.size() && (_format[i + 1] == '@' || _format[i + 1] == 'K')) {
                _token.kind = _format[i + 1] == '@' ? Token::Kind::argument : Token::Kind::keyPathArgument;
                _token.text = std::string(_format.substr(i, 2));
                i += 2;
                return;
            }
            fail("unknown substitution; use %@ or %K", i);
        }
        if (c == '[') {
            std::size_t close = _format.find(']', i);
            if (close == std::string_view::npos)
                fail("unclosed \"[\"", i);
            std::string letters(_format.substr(i + 1, close - i - 1));
            if (letters.empty() || letters.find_first_not_of("cd") != std::string::npos)
                fail("unknown modifier [" + letters + "]", i);
            _token.kind = Token::Kind::modifier;
            _token.text = letters;
            i = close + 1;
            return;
        }
        // Pairs are tried before single characters, or "<=" would be read as "<" and then "=". At
        // the last character substr returns just that one, so it matches no pair.
        static const std::string_view twoCharacter[] = {"==", "!=", "<>", "<=", "=<", ">=", "=>", "&&", "||"};
        for (auto symbol : twoCharacter) {
            if (_format.substr(i, 2) == symbol) {
                _token.kind = Token::Kind::symbol;
                _token.text = std::string(symbol);
                i += 2;
                return;
            }
        }
        if (std::string_view("()=<>!").find(c) != std::string_view::npos) {
            _token.kind = Token::Kind::symbol;
            _token.text = std::string(1, c);
            ++i;
            return;
        }
        fail(std::string("unexpected character \"") + c + "\"", i);
    }

    // Starts with _position on the opening quote and ends just past the closing one. The other
    // kind of quote may appear inside unescaped.
    void readString(char quote)
    {
        std::size_t start = _position++;
        std::string text;
        while (_position < _format.size() && _format[_position] != quote) {
            char c = _format[_position++];
            if (c == '\\') {
                if (_position >= _format.size())
                    break;
                char escaped = _format[_position++];
                // Other escaped characters stand for themselves, so 'it\'s' gives it's. A
                // backslash meant for a regular expression must therefore be doubled: '\\d+'
                // yields the pattern \d+, while '\d+' yields d+.
                text += escaped == 'n' ? '\n' : escaped == 't' ? '\t' : escaped;
            } else {
                text += c;
            }
        }
        // Also reached when the text ends right after a backslash. The error points at the opening
        // quote.
        if (_position >= _format.size())
            fail("unterminated string", start);
        ++_position;
        _token.kind = Token::Kind::string;
        _token.text = std::move(text);
    }

    // A view of the caller's text, which must outlive the parser; token texts are copies.
    std::string_view _format;
    std::vector<std::any> _arguments;
    std::size_t _nextArgument = 0;
    std::size_t _position = 0;
    Token _token;
};

// Values of different kinds are unequal, and two nulls are equal. Kind other carries nothing to
// compare, so such a value does not even equal itself.
bool equalValues(const PlainValue& left, const PlainValue& right, bool caseInsensitive)
{
    if (left.kind != right.kind)
        return false;
    switch (left.kind) {
    case PlainValue::Kind::null:
        return true;
    case PlainValue::Kind::number:
        return left.number == right.number;
    case PlainValue::Kind::string:
        return caseInsensitive ? foundation::Text::caseInsensitiveCompare(left.string, right.string) ==
                                     foundation::ComparisonResult::orderedSame
                               : left.string == right.string;
    case PlainValue::Kind::other:
        return false;
    }
    return false;
}

// -1, 0 or 1; nothing when the values cannot be ordered.
std::optional<int> order(const PlainValue& left, const PlainValue& right)
{
    if (left.kind != right.kind)
        return std::nullopt;
    if (left.kind == PlainValue::Kind::number)
        return left.number < right.number ? -1 : left.number > right.number ? 1 : 0;
    // Strings are ordered by their bytes, regardless of locale: "Z" comes before "a".
    if (left.kind == PlainValue::Kind::string)
        return left.string < right.string ? -1 : left.string > right.string ? 1 : 0;
    return std::nullopt;
}

std::string folded(const std::string& text, bool caseInsensitive)
{
    return caseInsensitive ? foundation::Text::lowercased(text) : text;
}

std::any operandValue(const Operand& operand, const KeyValueSource& object)
{
    return operand.isKeyPath ? valueForKeyPath(object, operand.keyPath) : operand.value;
}

// AND and OR stop as soon as the left side decides, so the right side's key paths may not be read.
bool evaluateNode(const Predicate::Node& node, const KeyValueSource& object)
{
    using Type = Predicate::Node::Type;
    switch (node.type) {
    case Type::constant:
        return node.constantValue;
    case Type::negation:
        return !evaluateNode(*node.children[0], object);
    case Type::conjunction:
        return evaluateNode(*node.children[0], object) && evaluateNode(*node.children[1], object);
    case Type::disjunction:
        return evaluateNode(*node.children[0], object) || evaluateNode(*node.children[1], object);
    case Type::comparison:
        break;
    }
    PlainValue left = detail::plainValue(operandValue(node.left, object));
    PlainValue right = detail::plainValue(operandValue(node.right, object));
    switch (node.op) {
    case Operator::equal:
        return equalValues(left, right, false);
    case Operator::notEqual:
        // A plain negation, so values of different kinds satisfy it: a null role passes role !=
        // "host".
        return !equalValues(left, right, false);
    case Operator::less:
        // An empty optional does not equal -1, so values that cannot be ordered give false.
        return order(left, right) == -1;
    case Operator::lessOrEqual:
        // The fallback 1 makes unordered values fail this test, as -1 does for greaterOrEqual. So
        // nil <= nil is false although nil = nil is true.
        return order(left, right).value_or(1) <= 0;
    case Operator::greater:
        return order(left, right) == 1;
    case Operator::greaterOrEqual:
        return order(left, right).value_or(-1) >= 0;
    default:
        break;
    }
    // The string operators are false for anything but two strings. Under NOT that turns true: NOT
    // (age CONTAINS "1") holds when age is a number.
    if (left.kind != PlainValue::Kind::string || right.kind != PlainValue::Kind::string)
        return false;
    if (node.op == Operator::matches) {
        if (node.pattern)
            return node.pattern->matchesWholeText(left.string);
        auto pattern = foundation::RegularExpression::create(
            right.string, node.caseInsensitive ? foundation::RegularExpression::Options::caseInsensitive
                                               : foundation::RegularExpression::Options::none);
        // A pattern read from the object that does not compile counts as no match, since
        // evaluation has no way to report an error.
        return pattern && pattern->matchesWholeText(left.string);
    }
    // Folding both sides lets the plain searches below ignore case. An empty part is found in
    // every text by all three operators.
    std::string text = folded(left.string, node.caseInsensitive);
    std::string part = folded(right.string, node.caseInsensitive);
    switch (node.op) {
    case Operator::contains:
        return text.find(part) != std::string::npos;
    case Operator::beginsWith:
        return text.starts_with(part);
    case Operator::endsWith:
        return text.ends_with(part);
    default:
        return false;
    }
}

} // namespace

Predicate::Predicate(std::string format, std::shared_ptr<const Node> root, std::vector<std::string> keyPaths)
    : _format(std::move(format))
    , _root(std::move(root))
    , _keyPaths(std::move(keyPaths))
{
}

foundation::Result<Predicate, PredicateError> Predicate::create(std::string_view format,
                                                                std::vector<std::any> arguments)
{
    try {
        Parser parser(format, std::move(arguments));
        auto root = parser.parse();
        // The tree and the key paths are moved out of the parser, which ends here; the format is
        // copied because the caller's view may not last.
        return Predicate(std::string(format), std::move(root), std::move(parser.keyPaths));
    } catch (const ParseFailure& failure) {
        return failure.error;
    }
}

// For formats fixed in the code: a failure ends the program with the format and the parser's
// message.
Predicate Predicate::compiled(std::string_view format, std::vector<std::any> arguments)
{
    auto predicate = create(format, std::move(arguments));
    if (!predicate)
        foundation::fatalError("malformed predicate \"" + std::string(format) +
                               "\": " + predicate.error().message);
    return std::move(predicate).value();
}

Predicate Predicate::constant(bool value)
{
    auto node = std::make_shared<Node>();
    node->constantValue = value;
    // The stored format is the keyword that create would parse into the same constant.
    return Predicate(value ? "TRUEPREDICATE" : "FALSEPREDICATE", std::move(node), {});
}

bool Predicate::evaluate(const KeyValueSource& object) const
{
    // _root must be set: create and constant both fill it, but a predicate that has been moved
    // from no longer has one.
    return evaluateNode(*_root, object);
}

} // namespace kit
