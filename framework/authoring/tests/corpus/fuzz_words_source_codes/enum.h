enum E {
  // Errors
  A = 1, // one
  B = 0x10,
};
public class C {
  public static final short S = 5;
  public static final String T = "x, y";
}
#define MAX 5
