#pragma once
// The fields of the program's state that the kit itself reads and writes:
// whether there is a mouse and how long its poll pauses, and the yes/no
// question's highlight and answer. AppState extends this record, so a screen
// hands the kit its whole state and the kit sees no more than these.
namespace ra {

// What AskYesNo leaves: "Y" or "N"; none while it waits for one.
enum class Answer : char { kNone = 0, kYes = 'Y', kNo = 'N' };
// The answer a typed (upper-case) character gives: Y and N answer, nothing else does.
constexpr Answer AnswerOf(char c) {
  return c == static_cast<char>(Answer::kYes)  ? Answer::kYes
         : c == static_cast<char>(Answer::kNo) ? Answer::kNo
                                               : Answer::kNone;
}

// The lit button of a YES/NO pair, none before the first pair is drawn. As
// DrawYesNo's choice, kToggle lights the other one than the last pair's.
enum class YesNoChoice : int { kNone = 0, kToggle = 0, kYes = 1, kNo = 2 };
// The answer of a button of the pair.
constexpr Answer AnswerOf(YesNoChoice c) {
  return c == YesNoChoice::kYes ? Answer::kYes : c == YesNoChoice::kNo ? Answer::kNo : Answer::kNone;
}

// The pause before every mouse poll: it paces the screens' polling loops.
constexpr double kMousePollDelay = 0.07;

struct KitState {
  // Mouse.
  bool mouseAvailable = false;
  double mousePollDelay = kMousePollDelay;

  // Yes/no question.
  Answer answer = Answer::kNone;
  YesNoChoice yesNoChoice = YesNoChoice::kNone;
};

}  // namespace ra
